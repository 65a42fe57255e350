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
  void(APIENTRY* genTextures)(GLsizei, GLuint*);
  void(APIENTRY* deleteTextures)(GLsizei, const GLuint*);
  void(APIENTRY* bindTexture)(GLenum, GLuint);
  void(APIENTRY* pixelStorei)(GLenum, GLint);
  void(APIENTRY* texImage2D)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum,
                             const void*);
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
  static const bool found =
      look(calls.genFramebuffers, "glGenFramebuffers") &&
      look(calls.deleteFramebuffers, "glDeleteFramebuffers") &&
      look(calls.bindFramebuffer, "glBindFramebuffer") &&
      look(calls.framebufferTexture2D, "glFramebufferTexture2D") &&
      look(calls.checkFramebufferStatus, "glCheckFramebufferStatus") &&
      look(calls.blitFramebuffer, "glBlitFramebuffer") &&
      look(calls.getIntegerv, "glGetIntegerv") && look(calls.isEnabled, "glIsEnabled") &&
      look(calls.enable, "glEnable") && look(calls.disable, "glDisable") &&
      look(calls.genTextures, "glGenTextures") && look(calls.deleteTextures, "glDeleteTextures") &&
      look(calls.bindTexture, "glBindTexture") && look(calls.pixelStorei, "glPixelStorei") &&
      look(calls.texImage2D, "glTexImage2D");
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
  if (texture > 0) framebuffer = readerOf(static_cast<GLuint>(texture));
  framebuffers_.emplace_back(picture, framebuffer);
  return framebuffer;
}

unsigned WindowBlit::readerOf(unsigned texture) {
  GLuint framebuffer = 0;
  GLint read = 0;
  gl_->getIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
  gl_->genFramebuffers(1, &framebuffer);
  gl_->bindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  gl_->framebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  const bool complete = gl_->checkFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  gl_->bindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
  if (!complete) {
    gl_->deleteFramebuffers(1, &framebuffer);
    framebuffer = 0;
  }
  return framebuffer;
}

bool WindowBlit::blit(unsigned framebuffer, int w, int h, const SDL_Rect& dst) {
  int outW = 0, outH = 0;
  if (SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0) return false;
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
  // The window's rows count up from its bottom: the copy turns the picture over, which the
  // rasteriser, keeping its window top row first, does as a copy of rows where the formats agree.
  gl_->blitFramebuffer(0, h, w, 0, dst.x, outH - dst.y - dst.h, dst.x + dst.w, outH - dst.y,
                       GL_COLOR_BUFFER_BIT, GL_NEAREST);
  gl_->bindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
  if (scissor) gl_->enable(GL_SCISSOR_TEST);
  return true;
}

bool WindowBlit::copy(SDL_Texture* picture, const SDL_Rect& dst) {
  if (!gl_ || !picture || SDL_GetRenderTarget(renderer_)) return false;
  int access = 0, w = 0, h = 0;
  if (SDL_QueryTexture(picture, nullptr, &access, &w, &h) != 0 ||
      access != SDL_TEXTUREACCESS_TARGET || w != dst.w || h != dst.h)
    return false;
  const GLuint framebuffer = framebufferOf(picture);
  // The picture's first row is the top of what SDL drew into it.
  return framebuffer && blit(framebuffer, w, h, dst);
}

bool WindowBlit::lay(const void* pixels, int w, int h) {
  int outW = 0, outH = 0;
  if (!gl_ || !pixels || w <= 0 || h <= 0 || SDL_GetRenderTarget(renderer_) ||
      SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0 || w > outW || h > outH)
    return false;
  SDL_RenderFlush(renderer_);
  GLint bound = 0, rowLength = 0, alignment = 0;
  gl_->getIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  gl_->getIntegerv(GL_UNPACK_ROW_LENGTH, &rowLength);
  gl_->getIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  GLuint texture = 0;
  gl_->genTextures(1, &texture);
  gl_->bindTexture(GL_TEXTURE_2D, texture);
  gl_->pixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  gl_->pixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Of no size of its own: the driver keeps the texture as the pixels come (SDL's own, of a sized
  // format, are kept in another order of the channels than the window's), and the blit can then
  // copy rows.
  gl_->texImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
  gl_->pixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
  gl_->pixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  gl_->bindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  const GLuint framebuffer = readerOf(texture);
  const bool laid = framebuffer && blit(framebuffer, w, h, {0, 0, w, h});
  if (framebuffer) gl_->deleteFramebuffers(1, &framebuffer);
  gl_->deleteTextures(1, &texture);
  return laid;
}

void WindowBlit::forget(SDL_Texture* picture) {
  const auto it = kept(picture);
  if (it == framebuffers_.end()) return;
  if (it->second) gl_->deleteFramebuffers(1, &it->second);
  framebuffers_.erase(it);
}

}  // namespace tg
