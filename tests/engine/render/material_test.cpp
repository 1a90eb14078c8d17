/*
 * Checks how shaders are looked up by name and how a material layers its own values over the
 * defaults its shader declares. A value that was set wins over the default, and an instance starts
 * from its source's values and then goes its own way. An unknown shader name gives null from the
 * lookup but a usable material from Material::Create.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace eng {
namespace {

TEST(Shader, FoundByNameAliasAndAssetPrefix) {
    EXPECT_EQ(Shader::Find("shader:scratch_mask"), Shader::Find("scratch_mask"));
    EXPECT_EQ(Shader::Find("Custom/SpriteFold"), Shader::Find("sprite_fold"));
    EXPECT_EQ(Shader::Find("no_such_shader"), nullptr);
}

TEST(Material, PropertiesDeclaredByShaderReadDefaultsUntilSet) {
    auto m = Material::Create("outline");
    EXPECT_TRUE(m->HasProperty("_Distance"));
    EXPECT_TRUE(m->HasProperty("_HideSprite"));
    EXPECT_FALSE(m->HasProperty("_SourceTex"));
    EXPECT_FLOAT_EQ(m->GetFloat("_Distance"), 1.0f);
    m->SetFloat("_Distance", 2.5f);
    EXPECT_FLOAT_EQ(m->GetFloat("_Distance"), 2.5f);
    // HasProperty therefore covers two sources, the shader's declarations and the values stored on
    // the material.
    m->SetInt("_BlendOpValue", 2);  // not declared: still stored and then reported
    EXPECT_TRUE(m->HasProperty("_BlendOpValue"));
    EXPECT_EQ(m->GetInt("_BlendOpValue"), 2);

    auto fold = Material::Create("Custom/SpriteFold");
    fold->SetVector("_FoldDir", {0.6f, 0.8f, 0, 0});
    EXPECT_EQ(fold->GetVector("_FoldDir"), (Vec4{0.6f, 0.8f, 0, 0}));
    EXPECT_FLOAT_EQ(fold->GetFloat("_ShadowStrength"), 0.45f);

    auto ring = Material::Create("radial_fill");
    EXPECT_FLOAT_EQ(ring->GetFloat("_Angle"), 270.0f);
}

TEST(Material, InstanceIsIndependentCopy) {
    auto shared = Material::Create("scratch_mask");
    auto mask = Texture::Create(8, 8, TextureFormat::R8);
    shared->SetTexture("_MaskTex", mask);
    shared->SetColor("_Tint", Color{1, 0, 0, 1});
    auto mine = shared->Instance();
    mine->SetColor("_Tint", Color{0, 1, 0, 1});
    EXPECT_EQ(shared->GetColor("_Tint"), (Color{1, 0, 0, 1}));
    // The instance refers to the same texture object, so pixel edits to the mask would show
    // through both materials.
    EXPECT_EQ(mine->GetTexture("_MaskTex"), mask);
    EXPECT_NE(mine->Uid(), shared->Uid());
}

TEST(Material, UnknownShaderFallsBackToSpriteWithWarning) {
    LogCapture capture;
    // Keeps the expected warning out of the test output; the capture still receives it.
    log::SetStderrEnabled(false);
    auto m = Material::Create("shader:missing_effect");
    log::SetStderrEnabled(true);
    ASSERT_NE(m->GetShader(), nullptr);
    EXPECT_EQ(m->GetShader()->Name(), "sprite");
    EXPECT_TRUE(capture.Contains("missing_effect"));
}

}  // namespace
}  // namespace eng
