#pragma once
// Shaders are found by name ("sprite", "shader:scratch_mask", "Custom/SpriteFold"). Each declares the
// material properties it reads, with defaults; a material answers HasProperty from that list, so code can
// ask "does this material take _SourceTex?" before setting it. Sources are GLSL ES 1.00 so the same text
// runs on every GL ES 2/3 device; property names are the uniform names.
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class Texture;

enum class BlendMode { Alpha, Additive, Opaque };
enum class PropertyType { Float, Vector, Color, Texture };

using PropertyValue = std::variant<float, Vec4, Color, std::shared_ptr<Texture>>;

struct ShaderProperty {
    std::string name;
    PropertyType type = PropertyType::Float;
    PropertyValue defaultValue = 0.0f;
};

struct ShaderDesc {
    std::string name;
    std::vector<std::string> aliases;
    std::string vertexSource;    // empty: the standard sprite vertex stage
    std::string fragmentSource;
    BlendMode blend = BlendMode::Alpha;
    std::vector<ShaderProperty> properties;
};

class Shader {
public:
    explicit Shader(ShaderDesc desc, int id) : desc_(std::move(desc)), id_(id) {}

    // Finds by name or alias, with or without the "shader:" prefix; null when unknown.
    static std::shared_ptr<Shader> Find(std::string_view name);
    // Adds (or replaces, by name) a shader; the game registers its own effect shaders this way.
    static std::shared_ptr<Shader> Register(ShaderDesc desc);
    static std::vector<std::string> Names();

    const std::string& Name() const { return desc_.name; }
    int Id() const { return id_; }
    BlendMode Blend() const { return desc_.blend; }
    const std::string& VertexSource() const;
    const std::string& FragmentSource() const { return desc_.fragmentSource; }
    const std::vector<ShaderProperty>& Properties() const { return desc_.properties; }
    const ShaderProperty* FindProperty(std::string_view name) const;

private:
    ShaderDesc desc_;
    int id_;
};

// The shaders the engine ships (defined in builtin_shaders.cpp).
std::vector<ShaderDesc> BuiltinShaders();
// Vertex stage shared by every built-in shader: a_pos (world xy), a_uv, a_color; u_viewProj.
const std::string& StandardVertexSource();

}  // namespace eng
