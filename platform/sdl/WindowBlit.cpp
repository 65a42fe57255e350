#include "platform/sdl/WindowBlit.h"

#include <algorithm>
#include <cstring>

#include <SDL_opengl.h>

namespace tg {

// The driver's entry points the blit takes, looked up once the renderer's context is current.
struct WindowBlit::Calls {
  void(APIENTRY* genFramebuffers)(GLsizei, GLuint*);
  void(APIENTRY* deleteFramebuffers)(GLsizei, const GLuint*);
  void(APIENTRY* bindFramebuffer)(GLenum, GLuint);
  void(APIENTRY* framebufferTexture2D)(GLenum, GLenum, GLenum, GLuint, GLint);
  GLenum(APIENTRY* checkFramebufferStatus)(GLenum);
  void(APIENTRY* blitFramebuffer)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint,
                                  GLbitfield, GLenum);
  void(APIENTRY* getIntegerv)(GLenum, GLint*);
  GLboolean(APIENTRY* isEnabled)(GLenum);
  void(APIENTRY* enable)(GLenum);
  void(APIENTRY* disable)(GLenum);
};

namespace {
template <typename F>
bool look(F& f, const char* name) {
  f = reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
  return f != nullptr;
}
}  // namespace

WindowBlit::WindowBlit(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info;
  if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 ||
      std::strcmp(info.name, "opengl") != 0)
    return;
  if (!SDL_GL_ExtensionSupported("GL_ARB_framebuffer_object")) return;
  static Calls calls;
  static const bool found = look(calls.genFramebuffers, "glGenFramebuffers") &&
                            look(calls.deleteFramebuffers, "glDeleteFramebuffers") &&
                            look(calls.bindFramebuffer, "glBindFramebuffer") &&
                            look(calls.framebufferTexture2D, "glFramebufferTexture2D") &&
                            look(calls.checkFramebufferStatus, "glCheckFramebufferStatus") &&
                            look(calls.blitFramebuffer, "glBlitFramebuffer") &&
                            look(calls.getIntegerv, "glGetIntegerv") &&
                            look(calls.isEnabled, "glIsEnabled") &&
                            look(calls.enable, "glEnable") && look(calls.disable, "glDisable");
  if (found) gl_ = &calls;
}

WindowBlit::~WindowBlit() {
  for (const auto& [picture, framebuffer] : framebuffers_)
    if (framebuffer) gl_->deleteFramebuffers(1, &framebuffer);
}

WindowBlit::Framebuffers::iterator WindowBlit::kept(SDL_Texture* picture) {
  return std::find_if(framebuffers_.begin(), framebuffers_.end(),
                      [&](const auto& k) { return k.first == picture; });
}

// A framebuffer of our own that reads the picture's texture, made at its first copy.
unsigned WindowBlit::framebufferOf(SDL_Texture* picture) {
  if (auto it = kept(picture); it != framebuffers_.end()) return it->second;
  GLuint framebuffer = 0;
  GLint texture = 0;
  // SDL binds the texture as it draws it, which tells its name; a rectangle texture reads as none.
  if (SDL_GL_BindTexture(picture, nullptr, nullptr) == 0) {
    gl_->getIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    SDL_GL_UnbindTexture(picture);
  }
  if (texture > 0) {
    GLint read = 0;
    gl_->getIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    gl_->genFramebuffers(1, &framebuffer);
    gl_->bindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    gl_->framebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                              static_cast<GLuint>(texture), 0);
    const bool complete =
        gl_->checkFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl_->bindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
    if (!complete) {
      gl_->deleteFramebuffers(1, &framebuffer);
      framebuffer = 0;
    }
  }
  framebuffers_.emplace_back(picture, framebuffer);
  return framebuffer;
}

bool WindowBlit::copy(SDL_Texture* picture, const SDL_Rect& dst) {
  if (!gl_ || !picture || SDL_GetRenderTarget(renderer_)) return false;
  int access = 0, w = 0, h = 0, outW = 0, outH = 0;
  if (SDL_QueryTexture(picture, nullptr, &access, &w, &h) != 0 ||
      access != SDL_TEXTUREACCESS_TARGET || w != dst.w || h != dst.h ||
      SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0)
    return false;
  const GLuint framebuffer = framebufferOf(picture);
  if (!framebuffer) return false;
  // What SDL has queued is drawn first, under the copy.
  SDL_RenderFlush(renderer_);
  GLint read = 0, draw = 0;
  gl_->getIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
  gl_->getIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
  if (draw != 0) return false;  // SDL draws somewhere other than the window
  // The state SDL keeps track of is left as it was found.
  const bool scissor = gl_->isEnabled(GL_SCISSOR_TEST) == GL_TRUE;
  if (scissor) gl_->disable(GL_SCISSOR_TEST);
  gl_->bindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  // The picture's first row is the top of what SDL drew into it; the window's rows count up from
  // its bottom.
  gl_->blitFramebuffer(0, h, w, 0, dst.x, outH - dst.y - dst.h, dst.x + dst.w, outH - dst.y,
                       GL_COLOR_BUFFER_BIT, GL_NEAREST);
  gl_->bindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
  if (scissor) gl_->enable(GL_SCISSOR_TEST);
  return true;
}

void WindowBlit::forget(SDL_Texture* picture) {
  const auto it = kept(picture);
  if (it == framebuffers_.end()) return;
  if (it->second) gl_->deleteFramebuffers(1, &it->second);
  framebuffers_.erase(it);
}

}  // namespace tg
