// The record's notice: one line on a dark strip, shown only while it has something to tell.
#include "platform/World.h"
#include "scenes/Builders.h"
#include "scenes/Layout.h"
#include "scenes/SceneKit.h"
#include "shell/Notice.h"

namespace tg {

GameObject& buildNotice(World& world, ObjectRef parent, Vec2 at) {
  GameObject& board = world.create("NoticeBoard", parent);
  auto& notice = board.add<Notice>();
  GameObject& line = kit::text(world, board.ref(), "Notice", at, layout::kNoticeSize, "", 36);
  line.add<Image>("dim");
  line.SetActive(false);
  notice.Line = line.ref();
  return board;
}

}  // namespace tg
