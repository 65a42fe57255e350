#include "scenes/SceneKit.h"

#include "scenes/Layout.h"

namespace tg::kit {

GameObject& canvas(World& world, const std::string& name) {
  GameObject& c = world.create(name);
  c.size = {layout::kScreenW, layout::kScreenH};
  c.setLocalPosition({layout::kScreenW / 2, layout::kScreenH / 2});
  return c;
}

GameObject& image(World& world, ObjectRef parent, const std::string& name, Vec2 pos, Vec2 size,
                  const std::string& sprite, Color tint) {
  GameObject& o = world.create(name, parent);
  o.setPosition(pos);
  o.size = size;
  o.add<Image>(sprite, tint);
  return o;
}

GameObject& text(World& world, ObjectRef parent, const std::string& name, Vec2 pos, Vec2 size,
                 const std::string& content, float fontSize) {
  GameObject& o = world.create(name, parent);
  o.setPosition(pos);
  o.size = size;
  o.add<Text>(content, fontSize);
  return o;
}

GameObject& button(World& world, ObjectRef parent, const std::string& name, Vec2 pos, Vec2 size,
                   const std::string& sprite, const std::string& caption,
                   std::function<void()> onClick, Color captionColor) {
  GameObject& o = image(world, parent, name, pos, size, sprite);
  auto& b = o.add<Button>();
  if (onClick) b.addListener(std::move(onClick));
  if (!caption.empty())
    text(world, o.ref(), name + "Caption", pos, size, caption, 52).get<Text>()->color =
        captionColor;
  return o;
}

GameObject& panel(World& world, ObjectRef parent, const std::string& name, Vec2 pos, Vec2 size,
                  const std::string& sprite, bool shown) {
  GameObject& o = image(world, parent, name, pos, size, sprite);
  o.get<Image>()->blocksInput = true;
  o.SetActive(shown);
  return o;
}

}  // namespace tg::kit
