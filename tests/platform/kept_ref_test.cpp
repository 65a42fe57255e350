// A component kept for a per-frame step is found again whenever the answer may have changed: the
// object gone, a component added, the reference pointed elsewhere. Hiding and showing change no
// answer, and a copy finds its own.
#include "Harness.h"
#include "platform/KeptRef.h"
#include "platform/Widgets.h"

namespace tg::test {
namespace {

using KeptRefTest = WorldTest;

TEST_F(KeptRefTest, FindsAgainWhenTheAnswerMayHaveChanged) {
  GameObject& a = world.create("a");
  GameObject& b = world.create("b");
  Image& onB = b.add<Image>();
  KeptRef<Image> kept;

  EXPECT_EQ(kept.get(a.ref(), world), nullptr);
  Image& onA = a.add<Image>();  // added after a look-up that found none
  EXPECT_EQ(kept.get(a.ref(), world), &onA);
  EXPECT_EQ(kept.get(b.ref(), world), &onB) << "the reference names another object";
  EXPECT_EQ(kept.get(ObjectRef{}, world), nullptr);

  b.SetActive(false);
  EXPECT_EQ(kept.get(b.ref(), world), &onB) << "a hidden object keeps its components";
  const ObjectRef gone = b.ref();
  world.destroy(gone);
  run(1, 0.1);
  EXPECT_EQ(kept.get(gone, world), nullptr);
  // The slot is used again with a new generation: the old reference still finds nothing.
  GameObject& c = world.create("c");
  c.add<Image>();
  EXPECT_EQ(kept.get(gone, world), nullptr);
}

TEST_F(KeptRefTest, ACopyFindsItsOwn) {
  GameObject& a = world.create("a");
  Image& image = a.add<Image>();
  KeptRef<Image> kept;
  ASSERT_EQ(kept.get(a.ref(), world), &image);
  KeptRef<Image> copy = kept;
  EXPECT_FALSE(copy.fresh(a.ref(), world));
  EXPECT_EQ(copy.get(a.ref(), world), &image);
  EXPECT_TRUE(copy.fresh(a.ref(), world));
}

}  // namespace
}  // namespace tg::test
