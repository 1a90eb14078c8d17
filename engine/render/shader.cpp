/*
 * Keeps one process-wide list of shaders behind a mutex and finds them by name or alias. Find,
 * Register and Names each take the lock and load the built-in shaders on first use, so a later
 * registration can replace a built-in. Shared pointers keep a replaced shader alive for whoever
 * still holds it.
 */
#include "engine/render/shader.h"

#include <map>
#include <mutex>

namespace eng {

namespace {
struct Registry {
    std::mutex mutex;
    std::vector<std::shared_ptr<Shader>> shaders;
    bool builtinsLoaded = false;
};
Registry& Reg() {
    static Registry r;
    return r;
}

std::string_view StripPrefix(std::string_view name) {
    constexpr std::string_view kPrefix = "shader:";
    if (name.substr(0, kPrefix.size()) == kPrefix) name.remove_prefix(kPrefix.size());
    return name;
}

// The caller must hold the mutex. A shader with a known name takes over the old one's slot and id;
// new ones count up from 1, unique because entries are never removed.
std::shared_ptr<Shader> RegisterLocked(Registry& r, ShaderDesc desc) {
    for (auto& s : r.shaders) {
        if (s->Name() == desc.name) {
            s = std::make_shared<Shader>(std::move(desc), s->Id());
            return s;
        }
    }
    auto s = std::make_shared<Shader>(std::move(desc), int(r.shaders.size()) + 1);
    r.shaders.push_back(s);
    return s;
}

void EnsureBuiltins(Registry& r) {
    if (r.builtinsLoaded) return;
    r.builtinsLoaded = true;
    for (auto& d : BuiltinShaders()) RegisterLocked(r, std::move(d));
}
}  // namespace

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    auto& r = Reg();
    std::lock_guard lock(r.mutex);
    EnsureBuiltins(r);
    name = StripPrefix(name);
    // The first match in registration order wins, so an earlier shader's alias comes before a
    // later shader's name.
    for (auto& s : r.shaders) {
        if (s->desc_.name == name) return s;
        for (auto& a : s->desc_.aliases)
            if (a == name) return s;
    }
    return nullptr;
}

std::shared_ptr<Shader> Shader::Register(ShaderDesc desc) {
    auto& r = Reg();
    std::lock_guard lock(r.mutex);
    EnsureBuiltins(r);
    return RegisterLocked(r, std::move(desc));
}

std::vector<std::string> Shader::Names() {
    auto& r = Reg();
    std::lock_guard lock(r.mutex);
    EnsureBuiltins(r);
    std::vector<std::string> out;
    for (auto& s : r.shaders) out.push_back(s->Name());
    return out;
}

const std::string& Shader::VertexSource() const {
    return desc_.vertexSource.empty() ? StandardVertexSource() : desc_.vertexSource;
}

const ShaderProperty* Shader::FindProperty(std::string_view name) const {
    for (auto& p : desc_.properties)
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace eng
