/*
 * Draws finished lists through OpenGL ES 2 in a window and context made by SDL. Create builds the
 * window, context and buffers; after that the base class drives the Do... methods, with textures
 * looked up by uid and programs compiled on first use and kept in Impl. DoDraw uploads a list's
 * arrays once and then sets program, uniforms, blending and stencil for each batch. The GL calls
 * act on the current context, which Create and DoBeginFrame select.
 */
#include "engine/render/gl_device.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>

#include <cstring>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"

namespace eng {

namespace {

// A linked program with its uniform locations looked up once. A location of -1 means the linked
// program has no such active uniform.
struct Program {
    GLuint id = 0;
    std::shared_ptr<Shader> shader;  // pins the shader the program was built from
    GLint aPos = -1, aUv = -1, aColor = -1;
    GLint viewProj = -1, mainTex = -1, mainTexel = -1;
    // prop points into the property list of the shader pinned above, so that list must stay
    // unchanged while the program is cached.
    struct Uniform {
        const ShaderProperty* prop;
        GLint loc;
        GLint unit;  // texture unit for texture properties
    };
    std::vector<Uniform> uniforms;
    // Failed programs stay in the cache with this set, so a broken shader is compiled and logged
    // once and not again on each draw.
    bool failed = false;
};

// Returns a shader object that the caller must delete, or 0 with the driver's message in err, cut
// to what fits the buffer.
GLuint CompileStage(GLenum type, const std::string& src, std::string& err) {
    GLuint s = glCreateShader(type);
    const char* text = src.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buf[2048] = {};
        glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
        err = buf;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

struct GlDevice::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool offscreen = false;
    std::unordered_map<uint64_t, GLuint> textures;
    std::unordered_map<const Shader*, Program> programs;
    GLuint vbo = 0, ibo = 0;
    std::vector<uint8_t> scratch;

    // The order matters: GL objects can only be deleted while their context exists, the context
    // goes before its window, and the video subsystem goes last. The null checks let this also
    // clean up after a Create that stopped halfway.
    ~Impl() {
        if (context) {
            for (auto& [uid, id] : textures) glDeleteTextures(1, &id);
            for (auto& [s, p] : programs)
                if (p.id) glDeleteProgram(p.id);
            if (vbo) glDeleteBuffers(1, &vbo);
            if (ibo) glDeleteBuffers(1, &ibo);
            SDL_GL_DeleteContext(context);
        }
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    Program& ProgramFor(const std::shared_ptr<Shader>& shader) {
        auto it = programs.find(shader.get());
        if (it != programs.end()) return it->second;
        // The entry is added before compiling, so each early return below leaves its failure in
        // the cache. References into an unordered_map survive later insertions, which lets callers
        // keep a Program while another one is being built.
        Program& p = programs[shader.get()];
        p.shader = shader;
        std::string err;
        GLuint vs = CompileStage(GL_VERTEX_SHADER, shader->VertexSource(), err);
        GLuint fs = vs ? CompileStage(GL_FRAGMENT_SHADER, shader->FragmentSource(), err) : 0;
        if (!vs || !fs) {
            log::Error("Shader \"" + shader->Name() + "\" failed to compile: " + err);
            if (vs) glDeleteShader(vs);
            p.failed = true;
            return p;
        }
        p.id = glCreateProgram();
        glAttachShader(p.id, vs);
        glAttachShader(p.id, fs);
        // Attribute locations take effect at link time, so they must be bound before
        // glLinkProgram. Fixing them at 0, 1 and 2 lets DoDraw set up the vertex arrays the same
        // way for every program.
        glBindAttribLocation(p.id, 0, "a_pos");
        glBindAttribLocation(p.id, 1, "a_uv");
        glBindAttribLocation(p.id, 2, "a_color");
        glLinkProgram(p.id);
        // The attached stages are only marked for deletion here; GL keeps them until the program
        // itself is deleted.
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint ok = 0;
        glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
        if (!ok) {
            char buf[2048] = {};
            glGetProgramInfoLog(p.id, sizeof buf, nullptr, buf);
            log::Error("Shader \"" + shader->Name() + "\" failed to link: " + buf);
            glDeleteProgram(p.id);
            p.id = 0;
            p.failed = true;
            return p;
        }
        p.aPos = 0;
        p.aUv = 1;
        p.aColor = 2;
        p.viewProj = glGetUniformLocation(p.id, "u_viewProj");
        p.mainTex = glGetUniformLocation(p.id, "_MainTex");
        p.mainTexel = glGetUniformLocation(p.id, "_MainTex_TexelSize");
        // Unit 0 belongs to _MainTex, so texture properties count up from 1. A property without an
        // active uniform is skipped before it can use up a unit.
        GLint unit = 1;
        for (auto& prop : shader->Properties()) {
            GLint loc = glGetUniformLocation(p.id, prop.name.c_str());
            if (loc < 0) continue;
            p.uniforms.push_back({&prop, loc, prop.type == PropertyType::Texture ? unit++ : 0});
        }
        return p;
    }

    // Returns the program to draw with, or null when neither the shader nor its fallback works;
    // the batch is then skipped.
    Program* Usable(const std::shared_ptr<Shader>& shader) {
        Program& p = ProgramFor(shader);
        if (!p.failed) return &p;
        // A broken effect shader draws as a plain sprite rather than not at all.
        static const auto fallback = Shader::Find("sprite");
        // When the sprite shader is itself the broken one there is nothing left to fall back to.
        if (shader.get() == fallback.get()) return nullptr;
        Program& f = ProgramFor(fallback);
        return f.failed ? nullptr : &f;
    }

    // Gives 0 for a texture that has not been created here, which is GL's name for no texture.
    GLuint TextureId(const Texture* t) const {
        auto it = textures.find(t->Uid());
        return it == textures.end() ? 0 : it->second;
    }

    void Bind(GLint unit, const Texture* t) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, t ? TextureId(t) : 0);
    }
};

std::unique_ptr<GlDevice> GlDevice::Create(const GlDeviceOptions& o, std::string* error) {
    // The SDL error text is copied before impl is destroyed on return, so the teardown calls
    // cannot replace it.
    auto fail = [&](const std::string& what) -> std::unique_ptr<GlDevice> {
        if (error) *error = what + ": " + SDL_GetError();
        return nullptr;
    };
    // SDL picks its video driver during initialisation, so the hint has to come first.
    if (o.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("SDL video init failed");
    // From here on impl owns the initialised subsystem, and an early return shuts it down through
    // ~Impl. It must not exist before SDL_InitSubSystem has succeeded, or it would quit a
    // subsystem it did not start.
    auto impl = std::make_unique<Impl>();
    impl->offscreen = o.offscreen;
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both. Sprite masks depend on the stencil bits.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.hidden || o.offscreen) flags |= SDL_WINDOW_HIDDEN;
    if (o.resizable && !o.offscreen) flags |= SDL_WINDOW_RESIZABLE;
    impl->window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                    o.height, flags);
    if (!impl->window) return fail("cannot create window");
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) return fail("cannot create GL ES context");
    SDL_GL_MakeCurrent(impl->window, impl->context);
    if (!o.offscreen) SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
    glGenBuffers(1, &impl->vbo);
    glGenBuffers(1, &impl->ibo);
    // Pixel rows are packed without padding. With GL's default alignment of 4, a one-channel row 5
    // pixels wide would be read as 8 bytes and the following rows would shift.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    return std::unique_ptr<GlDevice>(new GlDevice(std::move(impl)));
}

GlDevice::GlDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
GlDevice::~GlDevice() = default;

SDL_Window* GlDevice::Window() const { return impl_->window; }

int GlDevice::Width() const {
    // Asks for the drawable size because on a high-DPI display it can exceed the window size, and
    // viewports and readback count in pixels.
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return w;
}

int GlDevice::Height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return h;
}

// Needs a current context; a string that GL does not supply is shown as "?".
std::string GlDevice::Description() const {
    auto s = [](GLenum e) {
        const GLubyte* v = glGetString(e);
        return v ? std::string(reinterpret_cast<const char*>(v)) : std::string("?");
    };
    return s(GL_VERSION) + " / " + s(GL_RENDERER);
}

void GlDevice::DoBeginFrame(Color clear, const RectInt& v) {
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    // glClear obeys the scissor box and the write masks, so whatever an earlier frame left must be
    // reset first, or the bars around the viewport would keep old pixels.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, Width(), Height());
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(0, 0, 0, 1);
    // Mask shapes are marked with 1 in the stencil, so each frame starts from 0, meaning outside
    // every mask.
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // glViewport does not limit glClear; the scissor box is what confines the second clear, and
    // later drawing, to the viewport.
    glEnable(GL_SCISSOR_TEST);
    glScissor(v.x, v.y, v.width, v.height);
    glViewport(v.x, v.y, v.width, v.height);
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GlDevice::DoCreateTexture(const Texture& t) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, id);
    // Only level 0 is uploaded, so the minifying filter must be one without mipmaps; with GL's
    // default the texture would be incomplete and sample as black. Clamping is likewise required
    // by ES 2 for sizes that are not powers of two.
    GLint filter = t.Filter() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // One-channel buffers go up as luminance so every shader reads the value from .r.
    GLenum fmt = t.Format() == TextureFormat::R8 ? GL_LUMINANCE : GL_RGBA;
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(fmt), t.Width(), t.Height(), 0, fmt, GL_UNSIGNED_BYTE, t.Data());
    // From now on TextureId finds the texture by its uid, both for binding and for partial
    // uploads.
    impl_->textures[t.Uid()] = id;
}

void GlDevice::DoUploadTexture(const Texture& t, const RectInt& r) {
    GLuint id = impl_->TextureId(&t);
    if (!id) return;
    const int c = t.Channels();
    // GL ES 2 has no unpack row length: gather the rectangle's rows first.
    auto& buf = impl_->scratch;
    // The buffer is a member so that its memory is reused from one upload to the next. For a
    // 4-channel texture 100 wide and a rectangle at (10, 20), the first row is copied from byte
    // (20 * 100 + 10) * 4 = 8040.
    buf.resize(size_t(r.width) * r.height * c);
    for (int y = 0; y < r.height; ++y)
        std::memcpy(buf.data() + size_t(y) * r.width * c, t.Data() + (size_t(r.y + y) * t.Width() + r.x) * c,
                    size_t(r.width) * c);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, id);
    // ES 2 requires the same format here as in glTexImage2D, so this choice must stay in step with
    // DoCreateTexture.
    GLenum fmt = t.Format() == TextureFormat::R8 ? GL_LUMINANCE : GL_RGBA;
    glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.width, r.height, fmt, GL_UNSIGNED_BYTE, buf.data());
}

void GlDevice::DoDestroyTexture(uint64_t uid) {
    auto it = impl_->textures.find(uid);
    if (it == impl_->textures.end()) return;
    glDeleteTextures(1, &it->second);
    impl_->textures.erase(it);
}

void GlDevice::DoDraw(const DrawList& list) {
    Impl& g = *impl_;
    if (list.Batches().empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    // Specifying the whole store again on each call lets the driver hand out fresh memory instead
    // of waiting for draws that still read the old contents.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.SortedVertices().size() * sizeof(Vertex)),
                 list.SortedVertices().data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list.Indices().size() * sizeof(uint16_t)),
                 list.Indices().data(), GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glEnable(GL_BLEND);
    // Finish has already put the items in painting order, so later batches simply cover earlier
    // ones. Culling is off so that mirrored sprites, whose triangles wind the other way, still
    // show.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    static const auto maskShader = Shader::Find("mask_write");

    // Saves repeated glUseProgram calls. Uniforms are still set for each batch, because two
    // materials can share a program and differ in their values.
    const Program* current = nullptr;
    for (const DrawBatch& b : list.Batches()) {
        const bool maskPass = b.stencil == StencilMode::WriteMask;
        // Masks are drawn with the mask shader whatever their material, since only their shape
        // counts.
        const Program* p = g.Usable(maskPass ? maskShader : b.material->GetShader());
        if (!p) continue;
        if (p != current) {
            glUseProgram(p->id);
            current = p;
        }
        glUniformMatrix4fv(p->viewProj, 1, GL_FALSE, list.ViewProjection().m.data());
        g.Bind(0, b.texture);
        glUniform1i(p->mainTex, 0);
        if (p->mainTexel >= 0)
            glUniform4f(p->mainTexel, 1.0f / b.texture->Width(), 1.0f / b.texture->Height(),
                        float(b.texture->Width()), float(b.texture->Height()));
        for (auto& u : p->uniforms) {
            // The mask pass reads only a mask material's own values (its cutoff).
            const bool own = !maskPass || b.material->GetShader().get() == maskShader.get();
            // A mask with some other material uses the shader's defaults, so its cutoff is 0.2 and
            // texels with alpha below that leave no mark.
            const PropertyValue* v = own ? b.material->Resolve(*u.prop) : &u.prop->defaultValue;
            switch (u.prop->type) {
                case PropertyType::Float:
                    // Testing the type first means a value of the wrong kind is sent as 0, where
                    // std::get alone would throw in the middle of drawing.
                    glUniform1f(u.loc, std::holds_alternative<float>(*v) ? std::get<float>(*v) : 0.0f);
                    break;
                case PropertyType::Vector:
                case PropertyType::Color: {
                    Vec4 q{};
                    // Colours and vectors fill the same vec4, and a lone float goes into x with
                    // the rest 0.
                    if (auto* c = std::get_if<Color>(v)) q = {c->r, c->g, c->b, c->a};
                    else if (auto* w = std::get_if<Vec4>(v)) q = *w;
                    else if (auto* f = std::get_if<float>(v)) q = {*f, 0, 0, 0};
                    glUniform4f(u.loc, q.x, q.y, q.z, q.w);
                    break;
                }
                case PropertyType::Texture: {
                    auto* t = std::get_if<std::shared_ptr<Texture>>(v);
                    const Texture* tex = t && *t ? t->get() : ClearTexture().get();
                    if (!g.TextureId(tex)) Sync(const_cast<Texture&>(*tex));
                    g.Bind(u.unit, tex);
                    glUniform1i(u.loc, u.unit);
                    break;
                }
            }
        }
        glActiveTexture(GL_TEXTURE0);

        // Masks go opaque, as their colour is not written anyway.
        switch (maskPass ? BlendMode::Opaque : b.material->GetShader()->Blend()) {
            case BlendMode::Alpha:
                glEnable(GL_BLEND);
                // Alpha gets its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 +
                // 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case BlendMode::Additive:
                glEnable(GL_BLEND);
                // Adds light to the colour but leaves the framebuffer's alpha as it was.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
                break;
            case BlendMode::Opaque: glDisable(GL_BLEND); break;
        }
        switch (b.stencil) {
            case StencilMode::None:
                glDisable(GL_STENCIL_TEST);
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                break;
            // Writes 1 wherever a fragment survives; texels discarded by the mask shader leave the
            // stencil untouched. Colour writes are off, so the mask itself stays invisible.
            case StencilMode::WriteMask:
                glEnable(GL_STENCIL_TEST);
                glStencilFunc(GL_ALWAYS, 1, 0xFF);
                glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
                glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
                break;
            // Inside draws where the stencil holds 1, outside where it does not. Neither changes
            // the stencil, so several sprites can use the same mask.
            case StencilMode::InsideMask:
            case StencilMode::OutsideMask:
                glEnable(GL_STENCIL_TEST);
                glStencilFunc(b.stencil == StencilMode::InsideMask ? GL_EQUAL : GL_NOTEQUAL, 1, 0xFF);
                glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                break;
        }
        // ES 2 cannot add a base vertex to a draw call, so the attribute pointers move to the
        // batch's first vertex instead. This is what lets 16-bit indices serve a list with more
        // than 65535 vertices. Vertex is 20 bytes, so baseVertex 100 starts at byte 2000.
        const size_t base = size_t(b.baseVertex) * sizeof(Vertex);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(base + offsetof(Vertex, x)));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(base + offsetof(Vertex, u)));
        // Normalised, so the bytes 0 to 255 arrive in the shader as 0.0 to 1.0.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              reinterpret_cast<const void*>(base + offsetof(Vertex, r)));
        // The last argument is a byte offset into the bound index buffer: firstIndex 6 becomes 12.
        glDrawElements(GL_TRIANGLES, GLsizei(b.indexCount), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(size_t(b.firstIndex) * sizeof(uint16_t)));
    }
    // Leaves masking off and colour writes on, so the last batch's state does not carry over into
    // whatever is drawn next.
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void GlDevice::DoPresent() { SDL_GL_SwapWindow(impl_->window); }

// Has to run before DoPresent, because the back buffer's contents are undefined after a swap. A
// drawable without area or a GL error gives false and leaves out unchanged.
bool GlDevice::ReadPixels(Image& out) {
    const int w = Width(), h = Height();
    if (w <= 0 || h <= 0) return false;
    std::vector<uint8_t> raw(size_t(w) * h * 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    if (glGetError() != GL_NO_ERROR) return false;
    out = Image(w, h);
    auto* dst = reinterpret_cast<uint8_t*>(out.pixels().data());
    // GL returns the bottom row first and the image stores the top row first, so rows are copied
    // in reverse: with h = 100, row 0 comes from raw row 99.
    for (int y = 0; y < h; ++y)
        std::memcpy(dst + size_t(y) * w * 4, raw.data() + size_t(h - 1 - y) * w * 4, size_t(w) * 4);
    return true;
}

}  // namespace eng
