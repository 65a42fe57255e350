/*
 * Runs the world's objects through their public calls and compares what comes back with
 * written-out lists, a log of events or a plain walk up the parents. Most tests build a small
 * tree, change it and read it again, so an answer kept from an earlier read must follow the
 * change. Destruction is asked for first and seen only after the next frame, so those tests run a
 * frame between the two. Objects are held by reference wherever they may go away, since a C++
 * reference to a freed object could not be tested.
 */
#include <functional>
#include <string>
#include <vector>

#include "Harness.h"
#include "platform/Overlap.h"
#include "platform/Widgets.h"

namespace tg::test {
namespace {

using ObjectTest = WorldTest;

std::vector<std::string> names(const std::vector<ObjectRef>& refs) {
  std::vector<std::string> out;
  for (const ObjectRef& r : refs) out.push_back(r ? r->name : "<none>");
  return out;
}

// Where an object stands, summed up its chain of parents as the world would.
Vec2 chainSum(const GameObject& o) {
  // Built from local positions and parents only, never from position(), so that it stays an
  // independent answer to check position() against.
  Vec2 sum = o.localPosition();
  for (const GameObject* p = o.parent().get(); p; p = p->parent().get())
    sum = sum + p->localPosition();
  return sum;
}

TEST_F(ObjectTest, TagSearchGivesShownObjectsInCreationOrder) {
  GameObject& holder = world.create("holder");
  for (const char* n : {"g1", "g2", "g3", "g4"}) world.create(n).tag = "Goat";
  world.create("tiger").tag = "Tiger";
  ObjectRef g1 = world.findByName("g1");
  world.findByName("g2")->SetActive(false);
  // Moved under a hidden parent and re-parented: neither changes creation order.
  GameObject& hiddenParent = world.create("hiddenParent");
  hiddenParent.SetActive(false);
  world.findByName("g3")->setParent(hiddenParent.ref());
  // g1 ends up below g4, which ends up below holder. A search that walked the tree would therefore
  // meet g4 first, while the expected list still has g1 first.
  g1->setParent(world.findByName("g4"));
  world.findByName("g4")->setParent(holder.ref());
  GameObject& prefab = world.create("prefab");
  prefab.tag = "Goat";
  // The template itself must drop out of the searches, while the copy made from it is found under
  // the name "prefab(Clone)".
  world.makeTemplate(prefab);
  world.instantiate(prefab);

  EXPECT_EQ(names(world.findAllWithTag("Goat")),
            (std::vector<std::string>{"g1", "g4", "prefab(Clone)"}));
  EXPECT_EQ(world.findWithTag("Goat"), g1);
  EXPECT_FALSE(world.findWithTag("Nothing"));
  // The three goats are g1, g4 and the clone: g2 is hidden itself, g3 by its parent, and prefab is
  // a template.
  EXPECT_EQ(world.countWithTags("Tiger", "Goat"), (std::pair<size_t, size_t>{1, 3}));
  EXPECT_EQ(world.countWithTags("Goat", "Nothing"), (std::pair<size_t, size_t>{3, 0}));
}

TEST_F(ObjectTest, InstantiateCopiesChildrenAndComponentsWithAFreshStart) {
  GameObject& original = world.create("piece");
  original.tag = "Goat";
  original.size = {120, 120};
  original.setPosition({500, 500});
  original.add<Image>("goat", Color{1, 0, 0, 1});
  original.add<Recorder>("orig", &log);
  GameObject& eyes = world.create("eyes", original.ref());
  eyes.setLocalPosition({10, -20});
  eyes.add<Text>("o o");
  GameObject& shadow = world.create("shadow", original.ref());
  shadow.SetActive(false);
  world.create("pupil", eyes.ref());
  // The frame starts the original's recorder. Without it the later check that the copy is not
  // started would prove nothing.
  world.frame(0.25);
  ASSERT_TRUE(original.get<Recorder>()->started());

  GameObject& holder = world.create("holder");
  holder.setPosition({100, 100});
  GameObject& copy = world.instantiate(original, holder.ref());
  EXPECT_EQ(copy.parent(), holder.ref());
  EXPECT_EQ(copy.tag, "Goat");
  EXPECT_EQ(copy.size, (Vec2{120, 120}));
  ASSERT_NE(copy.get<Image>(), nullptr);
  EXPECT_NE(copy.get<Image>(), original.get<Image>());
  EXPECT_EQ(copy.get<Image>()->tint, (Color{1, 0, 0, 1}));
  EXPECT_EQ(&copy.get<Image>()->gameObject(), &copy);
  EXPECT_FALSE(copy.get<Recorder>()->started());

  // Only direct children count: eyes and shadow. The pupil hangs below eyes and is looked for
  // there.
  ASSERT_EQ(copy.childCount(), 2u);
  GameObject* eyesCopy = copy.child(0).get();
  EXPECT_EQ(eyesCopy->name, "eyes");
  EXPECT_EQ(eyesCopy->get<Text>()->text, "o o");
  // The copy stands under a holder at another place, so this holds only if the child's offset was
  // copied and not its place on screen.
  EXPECT_EQ(eyesCopy->position(), (copy.position() + Vec2{10, -20}));
  EXPECT_EQ(eyesCopy->child(0)->name, "pupil");
  EXPECT_EQ(copy.child(1)->name, "shadow");
  EXPECT_FALSE(copy.child(1)->activeSelf());
  // An index past the last child gives an empty reference.
  EXPECT_FALSE(copy.child(2));
  EXPECT_EQ(original.childCount(), 2u);

  // A name of its own lets the log tell the two recorders apart. The copy is started and updated
  // in the same frame, with its start ahead of both updates, and the original is not started
  // again.
  copy.get<Recorder>()->name = "copy";
  log.clear();
  world.frame(0.25);
  EXPECT_EQ(log, (Log{"copy:start", "orig:update", "copy:update"}));
}

TEST_F(ObjectTest, PositionIsRelativeToTheParent) {
  GameObject& parent = world.create("parent");
  parent.setPosition({100, 50});
  GameObject& child = world.create("child", parent.ref());
  child.setLocalPosition({10, 20});
  EXPECT_EQ(child.position(), (Vec2{110, 70}));

  // Only the parent moves. The child keeps its local {10, 20}, so it is now found at {200 + 10, 0
  // + 20}.
  parent.setPosition({200, 0});
  EXPECT_EQ(child.position(), (Vec2{210, 20}));
  // setPosition takes a place on screen, and the local one is worked out from the parent: {250 -
  // 200, 100 - 0} gives {50, 100}.
  child.setPosition({250, 100});
  EXPECT_EQ(child.localPosition(), (Vec2{50, 100}));

  // Changing parent keeps the place on screen.
  GameObject& other = world.create("other");
  other.setPosition({1000, 1000});
  child.setParent(other.ref());
  EXPECT_EQ(child.position(), (Vec2{250, 100}));
  // The local position pays for the unchanged place: 250 - 1000 is -750 and 100 - 1000 is -900.
  EXPECT_EQ(child.localPosition(), (Vec2{-750, -900}));
  EXPECT_EQ(parent.childCount(), 0u);
  EXPECT_EQ(other.child(0), child.ref());
}

// The drawing order, read between changes of the hierarchy, follows each of them.
TEST_F(ObjectTest, TheDrawingOrderFollowsEveryChangeOfTheHierarchy) {
  GameObject& a = world.create("a");
  GameObject& b = world.create("b");
  world.create("a1", a.ref());
  EXPECT_EQ(names(world.drawOrder()), (std::vector<std::string>{"a", "a1", "b"}));
  // As the last child of a, b comes after a1, so the list reads the same as before although the
  // tree differs. The next step shows that b1 follows b and stays ahead of the new root c.
  b.setParent(a.ref());
  EXPECT_EQ(names(world.drawOrder()), (std::vector<std::string>{"a", "a1", "b"}));
  world.create("b1", b.ref());
  world.create("c");
  EXPECT_EQ(names(world.drawOrder()), (std::vector<std::string>{"a", "a1", "b", "b1", "c"}));
  // An object given no parent goes behind the existing roots, so a1 now comes after c and not back
  // beside a.
  world.findByName("a1")->setParent({});
  EXPECT_EQ(names(world.drawOrder()), (std::vector<std::string>{"a", "b", "b1", "c", "a1"}));
  // Making b a template takes b1 out of the drawing order along with it.
  world.makeTemplate(b);
  EXPECT_EQ(names(world.drawOrder()), (std::vector<std::string>{"a", "c", "a1"}));
  world.destroy(world.findByName("c"));
  world.frame(0.25);
  EXPECT_EQ(names(world.drawOrder()), (std::vector<std::string>{"a", "a1"}));
}

// An object keeps its place on screen once found; every move above it, read or not in between,
// and every new parent must show in the places read after.
TEST_F(ObjectTest, KeptPlacesFollowEveryMoveAboveAndANewParent) {
  GameObject& top = world.create("top");
  GameObject& middle = world.create("middle", top.ref());
  GameObject& low = world.create("low", middle.ref());
  GameObject& side = world.create("side", top.ref());
  const std::vector<GameObject*> all = {&top, &middle, &low, &side};
  struct Case {
    const char* what;
    std::function<void()> change;
    bool readBetween;  // the places are read after the change and before the next
  };
  // The object is captured by reference and the target by value. The target is a parameter and is
  // gone by the time the change runs, while the object lives in the world.
  auto move = [](GameObject& o, Vec2 to) { return [&o, to] { o.setLocalPosition(to); }; };
  // The cases run in this order on the same objects, each starting from where the last one left
  // them, so adding or moving one changes what the later ones test. For example, low at {1, 2}
  // with middle moved unread to {30, 40} and top then to {300, 400} must read {331, 442}, with
  // both moves in it.
  const std::vector<Case> cases = {
      {"moves low", move(low, {1, 2}), true},
      {"moves middle", move(middle, {10, 20}), true},
      {"moves top", move(top, {100, 200}), true},
      {"moves middle unread", move(middle, {30, 40}), false},
      {"then top", move(top, {300, 400}), true},
      {"moves low unread", move(low, {3, 4}), false},
      {"then middle", move(middle, {11, 21}), true},
      {"moves middle and low unread",
       [&] {
         middle.setLocalPosition({12, 22});
         low.setLocalPosition({5, 6});
       },
       false},
      {"then top once more", move(top, {310, 410}), true},
      {"puts low under side", [&] { low.setParent(side.ref()); }, true},
      {"moves side", move(side, {-5, -6}), true},
      {"moves middle, low no longer below", move(middle, {0, 0}), true},
      {"hides side, then moves top",
       [&] {
         // low has been below side since an earlier case, so the places of a hidden object and of
         // its child must follow top as well.
         side.SetActive(false);
         top.setLocalPosition({7, 8});
       },
       true},
      {"shows side, then puts it among the roots",
       [&] {
         side.SetActive(true);
         side.setParent({});
       },
       true},
      {"moves top, no longer above side", move(top, {9, 9}), true},
  };
  // This first read gives each object a place that may be kept, so the first move already has
  // something to make out of date.
  for (GameObject* o : all) EXPECT_EQ(o->position(), chainSum(*o));
  for (const Case& k : cases) {
    k.change();
    // Skipping the read leaves the places of the last read behind while the next change comes on
    // top of them.
    if (!k.readBetween) continue;
    for (GameObject* o : all) EXPECT_EQ(o->position(), chainSum(*o)) << k.what << ": " << o->name;
  }
}

// A move, the first or one of a run with nothing else between, counts once as a change of places
// and once as a move above the areas below the object; a move to the same place counts nothing.
// The places read after each follow the chain.
TEST_F(ObjectTest, EveryMoveIsCountedOnceAndThePlacesFollow) {
  GameObject& top = world.create("top");
  GameObject& piece = world.create("piece", top.ref());
  GameObject& label = world.create("label", piece.ref());
  // Two areas on the piece and one on the label below it: a count made per area and not per move
  // would rise by more than one.
  piece.add<TriggerArea>(10.0f, true);
  piece.add<TriggerArea>(20.0f);
  label.add<TriggerArea>(5.0f);
  struct Case {
    const char* what;
    std::function<void()> before;  // counts nothing of the piece's
    Vec2 to;
    bool counted;
  };
  auto nothing = [] {};
  // Each case moves the piece from where the previous one left it, so the "same place" cases
  // depend on the case just before them. Hiding the label still leaves the piece with areas of its
  // own, so that move is counted above areas too.
  const std::vector<Case> cases = {
      {"first move", nothing, {1, 2}, true},
      {"again at once", nothing, {3, 4}, true},
      {"again after a frame took the moved areas", [&] { run(1, 0.25); }, {4, 4}, true},
      {"again, the label's place read between", [&] { (void)label.position(); }, {5, 6}, true},
      {"to the same place", nothing, {5, 6}, false},
      {"after the parent moved",
       [&] {
         top.setLocalPosition({100, 200});
       },
       {7, 8},
       true},
      {"after the label was hidden", [&] { label.SetActive(false); }, {9, 10}, true},
      {"again after that", nothing, {11, 12}, true},
      {"after the parent's place was read", [&] { (void)top.position(); }, {13, 14}, true},
      {"after a new parent", [&] { piece.setParent({}); }, {15, 16}, true},
      {"again as a root", nothing, {17, 18}, true},
      // A place differs as a number in either half; a zero is the same place whatever its sign.
      {"along one half only", nothing, {17, 19}, true},
      {"along the other half only", nothing, {20, 19}, true},
      {"to zero", nothing, {0, 0}, true},
      {"to the zero of the other sign", nothing, {-0.0f, -0.0f}, false},
  };
  for (const Case& k : cases) {
    // The preparation runs before the two counters are read, so whatever it moves or re-parents
    // stays out of the difference checked below.
    k.before();
    (void)label.position();
    const uint64_t places = world.placeChanges();
    const uint64_t above = world.movesAboveAreas();
    piece.setLocalPosition(k.to);
    EXPECT_EQ(world.placeChanges(), places + (k.counted ? 1 : 0)) << k.what;
    EXPECT_EQ(world.movesAboveAreas(), above + (k.counted ? 1 : 0)) << k.what;
    // The parent is checked too: moving the piece must leave it where it was.
    for (const GameObject* o : {&top, &piece, &label})
      EXPECT_EQ(o->position(), chainSum(*o)) << k.what << ": " << o->name;
  }
}

// Shown in the hierarchy when it and every object above it are shown: the answers kept from one
// read to the next must follow every change, whichever object is asked first.
TEST_F(ObjectTest, ShownAlongTheChainFollowsEveryChangeAbove) {
  GameObject& top = world.create("top");
  GameObject& middle = world.create("middle", top.ref());
  GameObject& low = world.create("low", middle.ref());
  GameObject& lowest = world.create("lowest", low.ref());
  GameObject& side = world.create("side", top.ref());
  const std::vector<GameObject*> all = {&top, &middle, &low, &lowest, &side};
  // The expected answer, found afresh each time from the objects' own flags, beginning with the
  // object itself.
  auto walked = [](const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent().get())
      if (!p->activeSelf()) return false;
    return true;
  };
  struct Case {
    const char* what;
    std::function<void()> change;
    bool deepestFirst;  // the lowest object is asked first, else the top
  };
  auto shows = [](GameObject& o, bool shown) { return [&o, shown] { o.SetActive(shown); }; };
  // The changes build on each other. After low is hidden under a hidden top, showing top brings
  // back middle and side, but low stays hidden by its own flag and lowest with it.
  const std::vector<Case> cases = {
      {"all shown", [] {}, true},
      {"hides middle", shows(middle, false), true},
      {"shows middle", shows(middle, true), false},
      {"hides top", shows(top, false), false},
      {"hides low under a hidden top", shows(low, false), true},
      {"shows top", shows(top, true), true},
      {"shows low", shows(low, true), true},
      {"hides lowest", shows(lowest, false), false},
      {"puts lowest under side, hides side",
       [&] {
         // lowest is shown again before the move, so that only its new parent side can hide it.
         lowest.SetActive(true);
         lowest.setParent(side.ref());
         side.SetActive(false);
       },
       true},
      {"puts side among the roots, shows it",
       [&] {
         // With side a root, hiding top must hide middle and low but leave side and lowest shown.
         side.setParent({});
         side.SetActive(true);
         top.SetActive(false);
       },
       true},
  };
  for (const Case& k : cases) {
    k.change();
    for (size_t i = 0; i < all.size(); ++i) {
      // Counting back from the end asks children before their parents: with five objects, i = 0
      // gives all[4], which is side, then lowest, and top comes last. An answer kept for a child
      // must not rest on one its parent has yet to bring up to date.
      const GameObject* o = k.deepestFirst ? all[all.size() - 1 - i] : all[i];
      EXPECT_EQ(o->activeInHierarchy(), walked(*o)) << k.what << ": " << o->name;
    }
  }
}

// Adds a maker of buttons that share one place and size, so that which of them a tap reaches is
// decided by drawing order and state alone. A press writes the button's name to the log.
class HitTest : public WorldTest {
 protected:
  GameObject& button(const std::string& name, ObjectRef parent = {}) {
    GameObject& o = world.create(name, parent);
    // Set as a place on screen, so a button lands here whatever parent it was given.
    o.setPosition({540, 960});
    o.size = {200, 120};
    // The name is captured by value, because the handler runs long after the parameter has gone.
    o.add<Button>().addListener([this, name] { log.push_back(name); });
    return o;
  }
};

TEST_F(HitTest, PicksTheTopmostShownButton) {
  // Created first, so the panel and all below it are drawn before the later roots.
  GameObject& panel = world.create("panel");
  GameObject& under = button("under");
  GameObject& inPanel = button("inPanel", panel.ref());  // made last, but drawn below "under"
  const Vec2 centre{540, 960};
  EXPECT_EQ(world.hitTest(centre), under.ref());
  GameObject& top = button("top");
  EXPECT_EQ(world.hitTest(centre), top.ref());

  // From here the upper buttons are taken away one at a time. A hidden button and one that is not
  // interactable both let the tap through to the next one below.
  top.SetActive(false);
  EXPECT_EQ(world.hitTest(centre), under.ref());
  under.get<Button>()->interactable = false;
  EXPECT_EQ(world.hitTest(centre), inPanel.ref());
  EXPECT_FALSE(world.hitTest({10, 10}));

  EXPECT_TRUE(world.click(world.hitTest(centre)));
  EXPECT_EQ(log, (Log{"inPanel"}));
  // The panel has no button, so a click on it reports that nothing was pressed.
  EXPECT_FALSE(world.click(panel.ref()));
}

TEST_F(ObjectTest, AButtonRunsItsHandlersInOrderAndThoseAddedByAPressFromTheNextOn) {
  GameObject& o = world.create("button");
  Button& b = o.add<Button>();
  b.click();  // none yet: nothing runs
  b.addListener([&] { log.push_back("first"); });
  b.click();
  EXPECT_EQ(log, (Log{"first"}));
  log.clear();
  // This handler adds another to the list being run. The press in progress must still go on to
  // "third" and must leave "added" for the next press.
  b.addListener([&] {
    log.push_back("second");
    b.addListener([&] { log.push_back("added"); });
  });
  b.addListener([&] { log.push_back("third"); });
  b.click();
  EXPECT_EQ(log, (Log{"first", "second", "third"}));
  log.clear();
  // A copy of the button, as a template's copy gets, runs the same handlers.
  GameObject& copy = world.instantiate(o);
  // The copy was made after that press, so it has four handlers. The copied second handler still
  // refers to the original button, so what it adds goes there and not to the copy.
  copy.get<Button>()->click();
  EXPECT_EQ(log, (Log{"first", "second", "third", "added"}));
}

TEST_F(HitTest, APanelThatBlocksInputHidesTheButtonsBeneath) {
  GameObject& below = button("below");
  // Created after the button below and covering it, so only the blocking flag decides whether taps
  // pass through.
  GameObject& cover = world.create("cover");
  cover.setPosition({540, 960});
  cover.size = {1080, 1920};
  Image& img = cover.add<Image>("panel");
  EXPECT_EQ(world.hitTest({540, 960}), below.ref()) << "a picture alone does not catch taps";
  img.blocksInput = true;
  EXPECT_FALSE(world.hitTest({540, 960}));
  // A child is drawn above its parent, so the cover does not block its own button.
  GameObject& onCover = button("onCover", cover.ref());
  EXPECT_EQ(world.hitTest({540, 960}), onCover.ref());
  // Hiding the cover hides onCover with it and ends the blocking, so the first button is reached
  // again.
  cover.SetActive(false);
  EXPECT_EQ(world.hitTest({540, 960}), below.ref());
}

// What a tap reaches follows every change of the hierarchy and of the components, also when
// taps came before it with nothing changed.
TEST_F(HitTest, TheTopmostButtonFollowsNewButtonsParentsTemplatesAndDestruction) {
  const Vec2 centre{540, 960};
  GameObject& low = button("low");
  GameObject& panel = world.create("panel");
  GameObject& plain = world.create("plain", panel.ref());
  plain.setPosition(centre);
  plain.size = {200, 120};
  GameObject& high = button("high");
  ObjectRef highRef = high.ref();
  struct Case {
    const char* what;
    std::function<void()> change;
    const char* reached;  // none when empty
  };
  // The cases build on each other. low is already a root, so clearing its parent only moves it
  // behind the other roots, which puts it on top; the same call then lifts the panel, with plain
  // and high in it, above low.
  const std::vector<Case> cases = {
      {"as built", [] {}, "high"},
      {"high under the panel", [&] { high.setParent(panel.ref()); }, "high"},
      {"low moved to the top", [&] { low.setParent({}); }, "low"},
      {"the panel moved to the top", [&] { panel.setParent({}); }, "high"},
      {"a button added to plain, drawn before high",
       [&] { plain.add<Button>().addListener([] {}); }, "high"},
      {"high gone",
       [&] {
         world.destroy(highRef);
         world.frame(0.25);
       },
       "plain"},
      {"a copy of low on top", [&] { world.instantiate(low).setPosition(centre); }, "low(Clone)"},
      {"the panel made a template", [&] { world.makeTemplate(panel); }, "low(Clone)"},
  };
  for (const Case& k : cases) {
    k.change();
    // The second tap comes with nothing changed since the first, so an answer that was kept must
    // equal the one just found.
    for (int tap = 0; tap < 2; ++tap) {
      const ObjectRef hit = world.hitTest(centre);
      EXPECT_EQ(hit ? hit->name : "", k.reached) << k.what;
    }
  }
  // With the clone gone, plain would be the topmost button, as the panel was moved above low, but
  // it belongs to a template now.
  world.destroy(world.findByName("low(Clone)"));
  world.frame(0.25);
  EXPECT_EQ(world.hitTest(centre), low.ref()) << "a template's children take no taps";
}

TEST_F(ObjectTest, KeptObjectsSurviveASceneLoadAndTheRestGo) {
  GameObject& kept = world.create("audio");
  GameObject& keptChild = world.create("clip", kept.ref());
  // Only the parent is named; the child is expected to stay because it hangs below it.
  world.keepAlive(kept.ref());
  ObjectRef keptRef = kept.ref();
  ObjectRef keptChildRef = keptChild.ref();
  ObjectRef board = world.create("board").ref();
  ObjectRef piece = world.create("piece", board).ref();
  ObjectRef late = world.create("late").ref();
  world.destroy(late, 5);  // pending, then unloaded with the scene
  // The scene's function fills the world during the load, so "fresh" comes after the kept objects
  // in the list.
  world.registerScene("game", [](World& w) { w.create("fresh"); });

  world.loadSceneNow("game");
  EXPECT_EQ(world.activeScene(), "game");
  EXPECT_TRUE(keptRef);
  EXPECT_TRUE(keptChildRef);
  EXPECT_FALSE(board);
  EXPECT_FALSE(piece);
  EXPECT_FALSE(late);
  EXPECT_EQ(names(world.allObjects()), (std::vector<std::string>{"audio", "clip", "fresh"}));
  // Thirty frames of 0.25 come to 7.5, past the delay of 5 given to late, so its pending
  // destruction comes due after the object has already gone.
  run(30, 0.25);
  EXPECT_TRUE(keptRef);

  // A name with no registered scene leaves the active scene as it is and adds one line to the log.
  world.loadSceneNow("missing");
  EXPECT_EQ(world.activeScene(), "game");
  EXPECT_EQ(services.logLines.size(), 1u);
}

// A destroyed object takes all below it: they are freed children first, leave every list, and
// the siblings keep their order; the slots are reused youngest first.
TEST_F(ObjectTest, DestroyingAnObjectFreesItsSubtreeChildrenFirstAndLeavesTheSiblingsInOrder) {
  GameObject& board = world.create("board");
  world.create("a", board.ref()).add<Recorder>("a", &log);
  GameObject& b = world.create("b", board.ref());
  b.add<Recorder>("b", &log);
  GameObject& b1 = world.create("b1", b.ref());
  b1.add<Recorder>("b1", &log);
  world.create("b2", b.ref()).add<Recorder>("b2", &log);
  world.create("b11", b1.ref()).add<Recorder>("b11", &log);
  world.create("c", board.ref()).add<Recorder>("c", &log);
  world.frame(0.25);
  log.clear();

  // Taken before the destruction, because b itself must not be touched once the frame has freed
  // it, while its slot index is still needed at the end.
  const ObjectRef gone = b.ref();
  world.destroy(gone);
  world.destroy(b1.ref());  // already gone with its parent when its turn comes
  world.frame(0.25);
  // Objects to be destroyed still get their update in this frame and are freed after it. Updates
  // go by creation order, so b2 comes before the deeper b11; freeing goes children first, so b11
  // comes before b1, and b is last.
  EXPECT_EQ(log, (Log{"a:update", "b:update", "b1:update", "b2:update", "b11:update", "c:update",
                      "b11:gone", "b1:gone", "b2:gone", "b:gone"}));
  EXPECT_EQ(names(board.children()), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(names(world.allObjects()), (std::vector<std::string>{"board", "a", "c"}));
  EXPECT_FALSE(world.findByName("b11"));
  log.clear();
  world.frame(0.25);
  EXPECT_EQ(log, (Log{"a:update", "c:update"}));
  // b was freed last of its subtree, so its slot is the first to be handed out again.
  EXPECT_EQ(world.create("next").ref().index(), gone.index());
}

TEST_F(ObjectTest, ReferencesToADestroyedObjectReadAsNoneEvenAfterItsSlotIsReused) {
  GameObject& o = world.create("piece");
  o.add<Image>("goat");
  ObjectRef ref = o.ref();
  Ref<Image> image = ref;
  ASSERT_TRUE(image);
  world.destroy(ref);
  world.frame(0.25);
  EXPECT_FALSE(ref);
  // A reference whose object has gone also compares equal to an empty one, not merely tests as
  // false.
  EXPECT_EQ(ref, ObjectRef{});
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_FALSE(image);
  EXPECT_EQ(image.get(), nullptr);

  GameObject& reuse = world.create("reuse");
  reuse.add<Image>("tiger");
  ASSERT_EQ(reuse.ref().index(), ref.index()) << "the slot should be reused for this test to bite";
  EXPECT_FALSE(ref);
  // Both have the same slot index, so something besides the index has to tell them apart.
  EXPECT_NE(ref, reuse.ref());
  EXPECT_FALSE(image);
  EXPECT_EQ(Ref<Image>(reuse.ref())->sprite, "tiger");
  EXPECT_FALSE(Ref<Text>(reuse.ref())) << "a live object without the component reads as none too";
}

TEST_F(ObjectTest, AComponentReferenceFindsAComponentAddedLaterAndKeepsToTheFirst) {
  GameObject& o = world.create("piece");
  Ref<Image> image = o.ref();
  EXPECT_FALSE(image) << "none yet";
  Image& first = o.add<Image>("goat");
  EXPECT_EQ(image.get(), &first);
  // A second image on the same object must not take over a reference that has already found the
  // first.
  o.add<Image>("tiger");
  EXPECT_EQ(image.get(), &first);
  const Ref<Image> copy = image;
  EXPECT_EQ(copy.get(), &first);
}

// Uses no fixture, because the test itself decides when each world begins and ends. The references
// are declared outside the inner block so that they outlive the first world.
TEST(WorldReferences, ReferencesFromAnEarlierWorldReadAsNone) {
  tgtest::TempDir folder{tgtest::TempDir::forTest("platform")};
  ObjectRef old;
  Ref<Image> oldImage;
  {
    // Declared before the world that uses them, so they are destroyed after it.
    HeadlessServices services{folder.path()};
    World first{services};
    GameObject& o = first.create("piece");
    o.add<Image>();
    old = o.ref();
    oldImage = old;
    ASSERT_TRUE(oldImage);
  }
  // With no world at all: the old references, and one to nothing.
  EXPECT_FALSE(old);
  EXPECT_FALSE(ObjectRef());
  EXPECT_FALSE(Ref<Image>());
  HeadlessServices services{folder.path()};
  World second{services};
  GameObject& o = second.create("piece");
  o.add<Image>();
  // The first object of a new world gets the same slot and generation as the old one. These two
  // checks make sure of that, so that the old references can only fail on belonging to another
  // world.
  ASSERT_EQ(o.ref().index(), old.index());
  ASSERT_EQ(o.ref().generation(), old.generation());
  EXPECT_FALSE(old);
  EXPECT_FALSE(oldImage);
  EXPECT_FALSE(ObjectRef());
  // A live world's references read as none while another world is current, and after it, while
  // none is.
  {
    World third{services};
    EXPECT_FALSE(o.ref());
    EXPECT_FALSE(ObjectRef());
  }
  // The end of the third world does not make the second current again, so its references go on
  // reading as none although the object still exists.
  EXPECT_FALSE(o.ref());
}

}  // namespace
}  // namespace tg::test
