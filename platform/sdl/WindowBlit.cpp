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
  void(APIENTRY* texParameteri)(GLenum, GLenum, GLint);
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

// The framebuffers bound and the scissor test, which SDL keeps its own record of, put back as
// they were found when it goes; the scissor test is off meanwhile, since a blit obeys it.
class SdlsState {
 public:
  explicit SdlsState(const WindowBlit::Calls& gl) : gl_(gl) {
    gl_.getIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read_);
    gl_.getIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw_);
    scissor_ = gl_.isEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    if (scissor_) gl_.disable(GL_SCISSOR_TEST);
  }
  ~SdlsState() {
    gl_.bindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read_));
    gl_.bindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw_));
    if (scissor_) gl_.enable(GL_SCISSOR_TEST);
  }
  SdlsState(const SdlsState&) = delete;
  SdlsState& operator=(const SdlsState&) = delete;
  // The framebuffer SDL draws into: 0 for the window.
  GLint draw() const { return draw_; }

 private:
  const WindowBlit::Calls& gl_;
  GLint read_ = 0, draw_ = 0;
  bool scissor_ = false;
};

// A framebuffer made to hold `texture` as its first colour attachment at `target`; 0 when it is
// not complete.
GLuint framebufferFor(const WindowBlit::Calls& gl, GLenum target, GLuint texture) {
  GLuint framebuffer = 0;
  gl.genFramebuffers(1, &framebuffer);
  gl.bindFramebuffer(target, framebuffer);
  gl.framebufferTexture2D(target, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  if (gl.checkFramebufferStatus(target) == GL_FRAMEBUFFER_COMPLETE) return framebuffer;
  gl.deleteFramebuffers(1, &framebuffer);
  return 0;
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
      look(calls.bindTexture, "glBindTexture") && look(calls.texParameteri, "glTexParameteri") &&
      look(calls.pixelStorei, "glPixelStorei") && look(calls.texImage2D, "glTexImage2D");
  if (found) gl_ = &calls;
}

WindowBlit::~WindowBlit() {
  for (const Kept& k : framebuffers_) drop(k);
}

void WindowBlit::drop(const Kept& k) {
  if (k.framebuffer) gl_->deleteFramebuffers(1, &k.framebuffer);
  if (k.texture) gl_->deleteTextures(1, &k.texture);
}

WindowBlit::Framebuffers::iterator WindowBlit::kept(SDL_Texture* picture) {
  return std::find_if(framebuffers_.begin(), framebuffers_.end(),
                      [&](const Kept& k) { return k.picture == picture; });
}

// SDL gives its textures the size of each channel (GL_RGBA8), which Mesa lays out red first; a
// window's pixels are laid out blue first, and a blit between the two runs the rasteriser's
// shader over every pixel. A texture given only its channels and its pixels' order (GL_RGBA,
// GL_BGRA) takes the layout of those pixels, the window's, and its blit is a copy of rows. The
// picture is copied into one once, by a blit that turns no value, so the window shows the same.
WindowBlit::Kept WindowBlit::copyOf(SDL_Texture* picture, unsigned texture, int w, int h) {
  Kept k{picture, 0, 0};
  const SdlsState sdl(*gl_);
  const GLuint from = framebufferFor(*gl_, GL_READ_FRAMEBUFFER, texture);
  if (!from) return k;
  GLint bound = 0;
  gl_->getIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  gl_->genTextures(1, &k.texture);
  gl_->bindTexture(GL_TEXTURE_2D, k.texture);
  gl_->texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl_->texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  gl_->texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  gl_->texImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                  nullptr);
  gl_->bindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  k.framebuffer = framebufferFor(*gl_, GL_DRAW_FRAMEBUFFER, k.texture);
  if (k.framebuffer) {
    gl_->blitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl_->deleteFramebuffers(1, &from);
    return k;
  }
  // No texture of ours to read: the blit reads SDL's.
  gl_->deleteTextures(1, &k.texture);
  return {picture, from, 0};
}

// A framebuffer of our own that reads the picture's copy, made at its first copy.
unsigned WindowBlit::framebufferOf(SDL_Texture* picture) {
  if (auto it = kept(picture); it != framebuffers_.end()) return it->framebuffer;
  GLint texture = 0;
  int w = 0, h = 0;
  // SDL binds the texture as it draws it, which tells its name; a rectangle texture reads as none.
  if (SDL_GL_BindTexture(picture, nullptr, nullptr) == 0) {
    gl_->getIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    SDL_GL_UnbindTexture(picture);
  }
  SDL_QueryTexture(picture, nullptr, nullptr, &w, &h);
  framebuffers_.push_back(texture > 0 ? copyOf(picture, static_cast<unsigned>(texture), w, h)
                                      : Kept{picture, 0, 0});
  return framebuffers_.back().framebuffer;
}

bool WindowBlit::blit(unsigned framebuffer, int w, int h, const SDL_Rect& dst) {
  int outW = 0, outH = 0;
  if (SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0) return false;
  const SdlsState sdl(*gl_);
  if (sdl.draw() != 0) return false;  // SDL draws somewhere other than the window
  gl_->bindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  // The window's rows count up from its bottom: the copy turns the picture over, which the
  // rasteriser, keeping its window top row first, does as a copy of rows where the layouts agree.
  gl_->blitFramebuffer(0, h, w, 0, dst.x, outH - dst.y - dst.h, dst.x + dst.w, outH - dst.y,
                       GL_COLOR_BUFFER_BIT, GL_NEAREST);
  return true;
}

bool WindowBlit::copy(SDL_Texture* picture, const SDL_Rect& dst) {
  if (!gl_ || !picture || SDL_GetRenderTarget(renderer_)) return false;
  int access = 0, w = 0, h = 0;
  if (SDL_QueryTexture(picture, nullptr, &access, &w, &h) != 0 ||
      access != SDL_TEXTUREACCESS_TARGET || w != dst.w || h != dst.h)
    return false;
  // What SDL has queued is drawn first, under the copy, and into the picture before it is read.
  SDL_RenderFlush(renderer_);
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
  // Of no size of its own, the texture takes the window's layout (see copyOf), and the blit can
  // then copy rows.
  gl_->texImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
  gl_->pixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
  gl_->pixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  gl_->bindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  GLuint framebuffer = 0;
  {
    const SdlsState sdl(*gl_);  // the framebuffer made is left bound by its making
    framebuffer = framebufferFor(*gl_, GL_READ_FRAMEBUFFER, texture);
  }
  const bool laid = framebuffer && blit(framebuffer, w, h, {0, 0, w, h});
  if (framebuffer) gl_->deleteFramebuffers(1, &framebuffer);
  gl_->deleteTextures(1, &texture);
  return laid;
}

void WindowBlit::forget(SDL_Texture* picture) {
  const auto it = kept(picture);
  if (it == framebuffers_.end()) return;
  drop(*it);
  framebuffers_.erase(it);
}

}  // namespace tg
