/*
 * Defines the records that make up the save file and lists their fields for reflection, which
 * SaveSystem uses to turn them into JSON and back. SaveDataFields is the root and holds the level
 * slots and the tool kinds. The initial values matter: slots added when the list grows start from
 * them.
 */
#pragma once
// The saved game state: plain records written to SaveData.json by SaveSystem. Field order is file order.
#include <string>
#include <vector>

#include "engine/core/reflect.h"

namespace shine {

// SaveSystem::GrowFromDefaults sets a stored value outside 0 to 2 back to Locked.
enum class LevelStatus { Locked = 0, Unlocked = 1, Played = 2 };
enum class UnlockType { Ad = 0, Coins = 1 };

// A kind's value is also its index in SaveDataFields::toolsData.
enum class Tools {
    // scraper1 is 0 and sponge1 is 23. Inserting or reordering kinds would shift the indexes into
    // toolsData, so a new kind belongs at the end.
    scraper1, foam1, wiper1, floorscrubber1, brush1, brush2, brush3, brush4, brush5, duster1, duster2, shower1,
    shower2, insectspray, scraper2, grinder1, paint1, brush6, cloth1, blower1, grinder2, foam2, brush7, sponge1
};
// Written by hand, so it must change together with Tools and its name list.
inline constexpr int kToolKinds = 24;

struct ToolsData {
    bool toolStatus = false;
    UnlockType unlockType = UnlockType::Ad;
    // SaveSystem::ClampValues turns a negative price into 0.
    int price = 0;
    static void Reflect(eng::RecordBuilder<ToolsData>& r) {
        r.Field(ENG_FIELD(ToolsData, toolStatus))
            .Field(ENG_FIELD(ToolsData, unlockType))
            .Field(ENG_FIELD(ToolsData, price));
    }
};

struct ToolsUnlockData {
    Tools toolType = Tools::scraper1;
    // Variants are matched by position: when a save has fewer than the defaults, the missing ones
    // are appended from the same index on.
    std::vector<ToolsData> allTools;
    static void Reflect(eng::RecordBuilder<ToolsUnlockData>& r) {
        r.Field(ENG_FIELD(ToolsUnlockData, toolType)).Field(ENG_FIELD(ToolsUnlockData, allTools));
    }
};

struct LevelSaveData {
    bool unlockedDirectly = false;
    LevelStatus levelStatus = LevelStatus::Locked;
    static void Reflect(eng::RecordBuilder<LevelSaveData>& r) {
        r.Field(ENG_FIELD(LevelSaveData, unlockedDirectly))
            .Field(ENG_FIELD(LevelSaveData, levelStatus));
    }
};

struct SaveDataFields {
    int totalCoins = 0;
    // Counts from 1, while AllLevels counts from 0: slot 3 is AllLevels[2]. A value out of range
    // is replaced by the first slot not yet played.
    int levelToPlay = 1;
    // Grown to SaveSystem's TotalLevels after loading; a longer list is not cut.
    std::vector<LevelSaveData> AllLevels;
    std::vector<ToolsUnlockData> toolsData;
    int sessionCount = 0;
    static void Reflect(eng::RecordBuilder<SaveDataFields>& r) {
        r.Field(ENG_FIELD(SaveDataFields, totalCoins))
            .Field(ENG_FIELD(SaveDataFields, levelToPlay))
            .Field(ENG_FIELD(SaveDataFields, AllLevels))
            .Field(ENG_FIELD(SaveDataFields, toolsData))
            .Field(ENG_FIELD(SaveDataFields, sessionCount));
    }
};

}  // namespace shine

// The names follow the order of the enumerators, so a change to an enum needs the same change
// here.
ENG_ENUM_NAMES(shine::LevelStatus, "Locked", "Unlocked", "Played")
ENG_ENUM_NAMES(shine::UnlockType, "Ad", "Coins")
ENG_ENUM_NAMES(shine::Tools, "scraper1", "foam1", "wiper1", "floorscrubber1", "brush1", "brush2", "brush3", "brush4",
               "brush5", "duster1", "duster2", "shower1", "shower2", "insectspray", "scraper2", "grinder1", "paint1",
               "brush6", "cloth1", "blower1", "grinder2", "foam2", "brush7", "sponge1")
