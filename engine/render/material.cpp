/*
 * Stores property values by name on top of a shader's defaults and converts them to the type asked
 * for. Setters go through Set, which also raises the version; getters go through Lookup, which
 * tries the material's own values before the shader's. Both Create overloads end in the
 * constructor, where a null shader is replaced by the sprite one.
 */
#include "engine/render/material.h"

#include <atomic>
#include <cmath>

#include "engine/core/log.h"

namespace eng {

namespace {
std::atomic<uint64_t> g_nextMaterial{1};
}

Material::Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)), uid_(g_nextMaterial++) {
    if (!shader_) shader_ = Shader::Find("sprite");
}

std::shared_ptr<Material> Material::Create(std::string_view shaderName) {
    auto shader = Shader::Find(shaderName);
    if (!shader) log::Warning("Material: unknown shader \"" + std::string(shaderName) + "\", using sprite");
    return std::make_shared<Material>(std::move(shader));
}

std::shared_ptr<Material> Material::Create(std::shared_ptr<Shader> shader) {
    return std::make_shared<Material>(std::move(shader));
}

// The copy gets its own uid and value map, but a texture value is a shared pointer, so both
// materials still refer to the same texture.
std::shared_ptr<Material> Material::Instance() const {
    auto m = std::make_shared<Material>(shader_);
    m->values_ = values_;
    m->name = name + " (Instance)";
    return m;
}

// Null is ignored, so a working shader is not lost. Values already set stay under their names,
// even those the new shader does not declare.
void Material::SetShader(std::shared_ptr<Shader> shader) {
    if (!shader) return;
    shader_ = std::move(shader);
    ++version_;
}

bool Material::HasProperty(std::string_view n) const {
    return (shader_ && shader_->FindProperty(n)) || values_.find(n) != values_.end();
}

// The version rises even when the new value equals the old one. A value may also change type,
// since the whole variant is replaced.
void Material::Set(std::string_view n, PropertyValue v) {
    auto it = values_.find(n);
    if (it == values_.end()) values_.emplace(std::string(n), std::move(v));
    else it->second = std::move(v);
    ++version_;
}

const PropertyValue* Material::Lookup(std::string_view n) const {
    auto it = values_.find(n);
    if (it != values_.end()) return &it->second;
    if (shader_)
        if (auto* p = shader_->FindProperty(n)) return &p->defaultValue;
    return nullptr;
}

const PropertyValue* Material::Resolve(const ShaderProperty& prop) const {
    auto it = values_.find(prop.name);
    return it != values_.end() ? &it->second : &prop.defaultValue;
}

// Other types give their first component: a colour of (0.5, 1, 1, 1) reads as 0.5. Missing names
// and textures read as 0.
float Material::GetFloat(std::string_view n) const {
    const PropertyValue* v = Lookup(n);
    if (!v) return 0.0f;
    if (auto* f = std::get_if<float>(v)) return *f;
    if (auto* c = std::get_if<Color>(v)) return c->r;
    if (auto* q = std::get_if<Vec4>(v)) return q->x;
    return 0.0f;
}

Vec4 Material::GetVector(std::string_view n) const {
    const PropertyValue* v = Lookup(n);
    if (!v) return {};
    if (auto* q = std::get_if<Vec4>(v)) return *q;
    if (auto* c = std::get_if<Color>(v)) return {c->r, c->g, c->b, c->a};
    if (auto* f = std::get_if<float>(v)) return {*f, 0, 0, 0};
    return {};
}

// A float is not widened to a colour here; it reads as white, as a missing name does.
Color Material::GetColor(std::string_view n) const {
    const PropertyValue* v = Lookup(n);
    if (!v) return Color::White();
    if (auto* c = std::get_if<Color>(v)) return *c;
    if (auto* q = std::get_if<Vec4>(v)) return {q->x, q->y, q->z, q->w};
    return Color::White();
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view n) const {
    const PropertyValue* v = Lookup(n);
    if (auto* t = v ? std::get_if<std::shared_ptr<Texture>>(v) : nullptr) return *t;
    return nullptr;
}

const std::shared_ptr<Material>& DefaultSpriteMaterial() {
    static const std::shared_ptr<Material> m = [] {
        auto mat = Material::Create("sprite");
        mat->name = "Sprites-Default";
        return mat;
    }();
    return m;
}

}  // namespace eng
