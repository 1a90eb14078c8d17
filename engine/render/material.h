#pragma once
// A material is a shader plus property values set by name. Values not set read as the shader's default.
// Copying a material (Material::Instance) gives a private copy that renderers can change on their own;
// renderers that share one material batch together.
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/shader.h"

namespace eng {

class Texture;

class Material {
public:
    explicit Material(std::shared_ptr<Shader> shader);
    // Shader by name; falls back to "sprite" (with a warning naming the missing shader) so a bad
    // template still draws something.
    static std::shared_ptr<Material> Create(std::string_view shaderName);
    static std::shared_ptr<Material> Create(std::shared_ptr<Shader> shader);
    // An independent copy with the same shader and values.
    std::shared_ptr<Material> Instance() const;

    uint64_t Uid() const { return uid_; }
    const std::shared_ptr<Shader>& GetShader() const { return shader_; }
    void SetShader(std::shared_ptr<Shader> shader);
    std::string name;

    // True when the shader declares the property or a value was set on this material.
    bool HasProperty(std::string_view name) const;

    void SetFloat(std::string_view name, float v) { Set(name, v); }
    void SetInt(std::string_view name, int v) { Set(name, float(v)); }
    void SetVector(std::string_view name, Vec4 v) { Set(name, v); }
    void SetColor(std::string_view name, Color v) { Set(name, v); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> t) { Set(name, std::move(t)); }

    float GetFloat(std::string_view name) const;
    int GetInt(std::string_view name) const { return int(std::lround(GetFloat(name))); }
    Vec4 GetVector(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;

    // "_MainTex": the texture used when a renderer has none of its own.
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
    std::shared_ptr<Texture> MainTexture() const { return GetTexture("_MainTex"); }

    // Every value set on this material (not the defaults).
    const std::map<std::string, PropertyValue, std::less<>>& Values() const { return values_; }
    // The value to bind for `prop`: the one set here or the shader's default.
    const PropertyValue* Resolve(const ShaderProperty& prop) const;
    // Bumped on every change; devices skip re-binding unchanged uniforms.
    uint64_t Version() const { return version_; }

private:
    void Set(std::string_view name, PropertyValue v);
    const PropertyValue* Lookup(std::string_view name) const;

    std::shared_ptr<Shader> shader_;
    std::map<std::string, PropertyValue, std::less<>> values_;
    uint64_t uid_;
    uint64_t version_ = 1;
};

// The shared plain-sprite material used by renderers that have none of their own.
const std::shared_ptr<Material>& DefaultSpriteMaterial();

}  // namespace eng
