#pragma once
// Graphics: what a canvas draws and what the pointer hits. Graphic holds colour and raycastTarget;
// Image draws a sprite (simple, 9-sliced or filled), Text (text.h) draws glyphs.
//
// Meshes are built in the element's own space (the RectTransform's rect); the UI system transforms them
// to the screen and multiplies in the canvas-group alpha and the selectable tint.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/render/draw_list.h"

namespace eng {
class Texture;
struct Sprite;
}

namespace eng::ui {

class RectTransform;

// One textured run of triangles in element space.
struct UiMesh {
    struct Part {
        std::shared_ptr<Texture> texture;  // null: white
        std::vector<Vertex> vertices;      // positions in element space; colour already the graphic's
        std::vector<uint16_t> indices;
    };
    std::vector<Part> parts;
    void Clear() { parts.clear(); }
    Part& PartFor(const std::shared_ptr<Texture>& tex);
    // Adds a quad (corners bottom-left, bottom-right, top-right, top-left) to a part.
    static void AddQuad(Part& p, const Vec2 (&pos)[4], const Vec2 (&uv)[4], Color c);
    // Sum of triangle areas (tests).
    float Area() const;
    size_t VertexCount() const;
};

class Graphic : public Component {
    ENG_COMPONENT(Graphic, Component)
public:
    Color color = Color::White();
    bool raycastTarget = true;

    static void Reflect(TypeBuilder<Graphic>& t);
    void OnEnable() override;
    void OnDisable() override;

    // Alpha only; the RGB stays as it is (fades of a tinted image keep their tint).
    void SetAlpha(float a) { color.a = a; }
    void SetColor(Color c) { color = c; }
    float alpha() const { return color.a; }

    // Set by selectables (press and disabled tints); multiplied into the colour when drawn.
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }

    RectTransform* rectTransform() const;
    // The mesh of the graphic for its current rect (element space).
    virtual void BuildMesh(UiMesh& out) = 0;
    // The mesh as BuildMesh makes it, kept and rebuilt only when an input of it changed.
    const UiMesh& Mesh();
    // Meshes built through Mesh() since start-up (tests and stats).
    static uint64_t meshBuilds();

    static const std::vector<Ref<Graphic>>& All();

protected:
    // Appends every value BuildMesh reads (the rect and colour included) as raw bytes: equal bytes, equal mesh.
    virtual void MeshInputs(std::string& out);

private:
    friend class UiSystem;
    Color tint_ = Color::White();
    UiMesh mesh_;
    std::string meshInputs_, inputsScratch_;
    bool meshBuilt_ = false;
    uint64_t meshVersion_ = 0;
    // The mesh in screen pixels as last drawn, with what it was made from.
    std::vector<std::vector<Vertex>> screenVerts_;
    std::string screenInputs_;
};

// Appends the bytes of a plain value (mesh-input keys).
template <class T> void AppendBytes(std::string& out, const T& v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof(T));
}

enum class ImageType { Simple = 0, Sliced = 1, Filled = 2 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
// fillOrigin values per method.
enum class OriginHorizontal { Left = 0, Right = 1 };
enum class OriginVertical { Bottom = 0, Top = 1 };
enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

// Radial fills sweep around a pivot: Radial360 around the centre starting at the origin edge, Radial180
// around the middle of the origin edge across the rectangle, Radial90 around the origin corner between
// its two edges. fillClockwise picks the direction seen on the screen (y up).
class Image : public Graphic {
    ENG_COMPONENT(Image, Graphic)
public:
    AssetRef sprite;  // "art:ui/panel"; empty: a plain colour rectangle
    ImageType imageType = ImageType::Simple;  // "type" in templates too
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;
    bool fillCenter = true;           // sliced: draw the middle piece
    float pixelsPerUnitMultiplier = 1;  // sliced: border size = sprite border / this

    static void Reflect(TypeBuilder<Image>& t);

    void SetSprite(const std::string& assetName) { sprite.path = assetName; }
    void SetFillAmount(float f) { fillAmount = mathf::Clamp01(f); }
    // The sprite's size in pixels as the element's sizeDelta.
    void SetNativeSize();
    std::shared_ptr<Sprite> GetSprite();
    // 9-slice insets of the sprite in pixels (x left, y bottom, z right, w top).
    Vec4 SpriteBorder();

    void BuildMesh(UiMesh& out) override;
    void MeshInputs(std::string& out) override;
    // Fill geometry alone, in a rect with uv 0..1 over it: the polygon of a fill (tests and tools).
    static void BuildFilled(const Rect& r, const Rect& uv, FillMethod method, int origin, float amount,
                            bool clockwise, Color c, UiMesh::Part& out);

private:
    std::shared_ptr<Sprite> sprite_;
    std::string spriteFrom_;
    Vec4 border_{};
};

}  // namespace eng::ui

ENG_ENUM_NAMES(eng::ui::ImageType, "Simple", "Sliced", "Filled")
ENG_ENUM_NAMES(eng::ui::FillMethod, "Horizontal", "Vertical", "Radial90", "Radial180", "Radial360")
