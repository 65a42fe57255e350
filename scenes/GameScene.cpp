// "GamePlayMain": the board, its pieces, the game screen's texts and the controllers.
#include <array>
#include <string>

#include "ai/GoatHint.h"
#include "ai/LevelTigers.h"
#include "ai/TigerAI.h"
#include "ai/TigerLevels.h"
#include "board/DetectGoat.h"
#include "board/GetConnectedCells.h"
#include "board/MoveMarks.h"
#include "board/MoveUnderway.h"
#include "board/TransitionsOnGrids.h"
#include "platform/Overlap.h"
#include "scenes/Builders.h"
#include "scenes/Layout.h"
#include "scenes/SceneKit.h"
#include "shell/ContinueCard.h"
#include "shell/DrawOffer.h"
#include "shell/GoogleAdvertise.h"
#include "shell/LeaveCard.h"
#include "shell/ScreenFlowHandler.h"
#include "shell/Share.h"
#include "shell/UndoMoves.h"
#include "threats/ThreatCheck.h"

namespace tg {

namespace {

using namespace layout;

constexpr Color kToMove{1, 1, 1, 1};
constexpr Color kWaiting{1, 1, 1, 0.3f};
// The headings of the two outcomes: the goats' green and the tigers' rust, dark enough for the
// parchment.
constexpr Color kGoatsWinInk{0.12f, 0.36f, 0.24f, 1};
constexpr Color kTigersWinInk{0.62f, 0.20f, 0.07f, 1};

// The piece templates that the opening copies onto the board.
GameObject& goatTemplate(World& world) {
  GameObject& goat = world.create("Goat");
  goat.tag = "Goat";
  goat.size = {kPieceSize, kPieceSize};
  goat.add<GoatCellInfo>();
  goat.add<Image>("goat");
  // A tap anywhere on the piece's point is the piece's, not the point's.
  goat.add<Button>().tapSize = {kPointSize, kPointSize};
  goat.add<TriggerArea>(kGoatReach, false);
  GameObject& holder = world.create("LabelHolder", goat.ref());
  holder.setLocalPosition({48, -48});
  holder.size = {64, 64};
  holder.add<Image>("label");
  GameObject& label = world.create("Label", holder.ref());
  label.size = {64, 64};
  label.add<Text>("", 40);
  world.makeTemplate(goat);
  return goat;
}

GameObject& tigerTemplate(World& world) {
  GameObject& tiger = world.create("Tiger");
  tiger.tag = "Tiger";
  tiger.size = {kPieceSize, kPieceSize};
  tiger.add<GoatCellInfo>();
  tiger.add<Image>("tiger");
  tiger.add<Button>().tapSize = {kPointSize, kPointSize};
  tiger.add<TriggerArea>(kTigerReach, true);
  tiger.add<DetectGoat>();
  world.makeTemplate(tiger);
  return tiger;
}

}  // namespace

void buildGame(World& world) {
  // Controllers first: their set-up hooks run in this order, the threat checker before the game
  // driver that starts the first check.
  GameObject& flowObject = world.create("ScreenFlow");
  auto& flow = flowObject.add<ScreenFlowHandler>();
  Ref<ScreenFlowHandler> handler = flowObject.ref();
  GameObject& script = world.create("GameController");
  script.tag = "Script";
  auto& transitions = script.add<TransitionsOnGrids>();
  Ref<TransitionsOnGrids> moves = script.ref();
  // Before the opening and the tigers: a kept game decides how many tigers they lay out and play.
  GameObject& continueController = world.create("ContinueCardController");
  auto& keeper = continueController.add<ContinueCard>();
  Ref<ContinueCard> continuer = continueController.ref();
  transitions.AtRest = [continuer] {
    if (ContinueCard* c = continuer.get()) c->Keep();
  };
  // The advert is asked for as the scene loads, before the game is built.
  world.create("Advertisement").add<GoogleAdvertise>();
  world.create("ThreatCheck").add<ThreatCheck>();
  GameObject& tigerAI = world.create("TigerAI");
  tigerAI.add<TigerAI>();
  tigerAI.add<LevelTigers>();
  GameObject& driverObject = world.create("GameDriver");
  auto& driver = driverObject.add<GetConnectedCells>();

  GameObject& root = kit::canvas(world);
  const ObjectRef r = root.ref();
  kit::image(world, r, "Background", {kScreenW / 2, kScreenH / 2}, {kScreenW, kScreenH}, "table");
  kit::image(world, r, "Board", pointPosition(2, 2),
             {kBoardStep * 4 + kPointSize, kBoardStep * 4 + kPointSize}, "board");

  // The 25 points, labelled 1 to 25 in rows of five from the top left.
  GameObject& points = world.create("ConnectedCellsParent", r);
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 5; ++col) {
      GameObject& point = kit::image(world, points.ref(), std::to_string(row * 5 + col + 1),
                                     pointPosition(row, col), {kPointSize, kPointSize}, "point");
      point.add<Adjacents>();
      point.add<Animator>().SetBool("Show", false);
      ObjectRef self = point.ref();
      point.add<Button>().addListener([moves, self] {
        if (moves) moves->Transit(self);
      });
    }
  // Where the selected goat may go: on the empty points, under the pieces that glide over them.
  GameObject& marks = world.create("MoveMarks", r);
  auto& marker = marks.add<MoveMarks>();
  for (size_t i = 0; i < MoveMarks::kMost; ++i)
    marker.Marks[i] = kit::image(world, marks.ref(), "MoveMark" + std::to_string(i + 1),
                                 pointPosition(0, 0), {kPointSize, kPointSize}, "move_mark")
                          .ref();
  GameObject& gamePanel = world.create("GamePanel", r);
  // The hint's marks, above the pieces.
  GameObject& hintGoat =
      kit::image(world, r, "HintGoat", pointPosition(0, 0), {kPointSize, kPointSize}, "hint_goat");
  GameObject& hintPoint = kit::image(world, r, "HintPoint", pointPosition(0, 0),
                                     {kPointSize, kPointSize}, "hint_point");

  // The game screen's numbers: goats left, moves, then the player's record.
  static constexpr std::array<const char*, 7> kInfoNames = {
      "GoatsLeft", "Moves", "Attempts", "Wins", "WinPercentage", "AverageMoves", "FewestMoves"};
  static constexpr std::array<const char*, 7> kInfoCaptions = {"Goats", "Moves",   "Games", "Wins",
                                                               "Win %", "Average", "Fewest"};
  GameObject& info = world.create("InformationsPanel", r);
  for (size_t i = 0; i < kInfoNames.size(); ++i) {
    const bool top = i < 2;
    const float x = top ? 270 + 540 * static_cast<float>(i) : 130 + 205 * static_cast<float>(i - 2);
    const float y = top ? 250 : 1700;
    kit::text(world, info.ref(), std::string(kInfoNames[i]) + "Caption", {x, y - 60}, {200, 60},
              kInfoCaptions[i], top ? 44 : 34);
    GameObject& value =
        kit::text(world, info.ref(), kInfoNames[i], {x, y}, {200, 80}, "0", top ? 80 : 56);
    driver.Informations.push_back(value.ref());
  }
  GameObject& highSmall =
      kit::text(world, r, "HighScoreSmall", kHighestAt, kHighestSize, "HIGHEST : 0", 40);
  kit::text(world, r, "pointsCaption", kScoreCaptionAt, {200, 60}, "Score", 36);
  GameObject& pointsText = kit::text(world, r, "points", kScoreAt, kScoreSize, "0", 40);

  // Whose turn it is.
  GameObject& goatTurn =
      kit::image(world, r, "GoatTurn", {300, 420}, {360, 110}, "turn_goat", kToMove);
  GameObject& tigerTurn =
      kit::image(world, r, "TigerTurn", {780, 420}, {360, 110}, "turn_tiger", kWaiting);
  kit::text(world, goatTurn.ref(), "GoatTurnCaption", {340, 420}, {240, 110}, "GOATS", 44);
  kit::text(world, tigerTurn.ref(), "TigerTurnCaption", {820, 420}, {240, 110}, "TIGERS", 44);
  // Over the lit indicator while a move runs its course.
  GameObject& underwayObject = world.create("MoveUnderway", r);
  auto& underway = underwayObject.add<MoveUnderway>();
  underway.Shade = kit::image(world, underwayObject.ref(), "MoveUnderwayShade", {300, 420},
                              {360, 110}, "turn_moving")
                       .ref();
  underway.GoatTurn = goatTurn.ref();
  underway.TigerTurn = tigerTurn.ref();
  // Which tigers the goats face, under their indicator.
  GameObject& levelText =
      kit::text(world, r, "TigerLevel", {780, 505}, {360, 50},
                std::string(engine::levelName(TigerLevels::Chosen)) + " tigers", 30);
  levelText.get<Text>()->color = {1, 1, 1, 0.75f};
  keeper.LevelText = levelText.ref();

  auto call = [handler](void (ScreenFlowHandler::*f)()) {
    return [handler, f] {
      if (ScreenFlowHandler* h = handler.get()) (h->*f)();
    };
  };
  // Back and Restart ask first while the game is unfinished: leaving it counts as lost.
  GameObject& leaveController = world.create("LeaveCardController");
  auto& leave = leaveController.add<LeaveCard>();
  leave.Flow = handler;
  Ref<LeaveCard> leaver = leaveController.ref();
  auto ask = [leaver](LeaveCard::Way way) {
    return [leaver, way] {
      if (LeaveCard* l = leaver.get()) l->Ask(way);
    };
  };
  kit::button(world, r, "Back", {110, 110}, {160, kButtonH}, "button_back", "",
              ask(LeaveCard::Way::Back));
  kit::button(world, r, "Restart", kRestartAt, {160, kButtonH}, "button_restart", "",
              ask(LeaveCard::Way::Restart));
  kit::button(world, r, "Sound", kSoundAt, {160, kButtonH}, "button_sound", "",
              call(&ScreenFlowHandler::OpenOrCloseSoundPAnel));
  GameObject& hintButton =
      kit::button(world, r, "Hint", kHintAt, {220, 90}, "button_short", "Hint", {});
  auto& hint = hintButton.add<GoatHint>();
  hint.Button = hintButton.ref();
  hint.GoatMark = hintGoat.ref();
  hint.PointMark = hintPoint.ref();
  Ref<GoatHint> hinter = hintButton.ref();
  hintButton.get<Button>()->addListener([hinter] {
    if (GoatHint* h = hinter.get()) h->Ask();
  });
  // Takes the last goat move back, and the tigers' reply with it.
  GameObject& undoButton = kit::button(world, r, "Undo", kUndoAt, kUndoSize, "button_undo", "", {});
  auto& undo = undoButton.add<UndoMoves>();
  undo.Button = undoButton.ref();
  Ref<UndoMoves> undoer = undoButton.ref();
  undoButton.get<Button>()->addListener([undoer] {
    if (UndoMoves* u = undoer.get()) u->Undo();
  });
  transitions.BeforeGoatMove = [undoer] {
    if (UndoMoves* u = undoer.get()) u->Record();
  };
  undo.AfterUndo = [continuer] {
    if (ContinueCard* c = continuer.get()) c->Keep();
  };
  keeper.Undo = undoer;

  // The end-of-game panel: child 0 its caption, child 1 the goats' win, child 2 the tigers' win.
  // Each outcome brings its own heading, in the same place under the caption.
  GameObject& over = kit::panel(world, r, "GameOverPanel", {kScreenW / 2, kScreenH / 2},
                                {kScreenW, kScreenH}, "shade", false);
  kit::text(world, over.ref(), "GameOverTitle", kGameOverCaptionAt, {900, 60}, "GAME OVER", 40);
  auto outcome = [&](const std::string& name, float y, const std::string& text,
                     const std::string& heading, Color ink) {
    GameObject& o = kit::text(world, over.ref(), name, {kScreenW / 2, y}, {860, 120}, text, 52);
    kit::text(world, o.ref(), name + "Heading", kGameOverHeadingAt, {900, 140}, heading, 104)
        .get<Text>()
        ->color = ink;
    o.SetActive(false);
  };
  outcome("GoatsWin", 720, "The goats win! Every tiger is trapped.", "GOATS WIN", kGoatsWinInk);
  outcome("TigersWin", 840, "The tigers win! Too few goats are left.", "TIGERS WIN", kTigersWinInk);
  GameObject& current = kit::text(world, over.ref(), "CurrentScore", {kScreenW / 2, 950}, {900, 80},
                                  "CURRENT SCORE : 0", 52);
  GameObject& high = kit::text(world, over.ref(), "HighScore", {kScreenW / 2, 1030}, {900, 80},
                               "HIGH SCORE : 0", 52);
  kit::text(world, over.ref(), "ShareCaption", {kScreenW / 2, 1150}, {900, 60}, "Share your score",
            40);
  // The card is light: its texts are dark.
  for (ObjectRef child : over.children())
    if (Text* t = child->get<Text>()) t->color = kit::kInk;
  // A root of its own: its set-up runs as the scene loads, not when the card first shows.
  GameObject& shareObject = world.create("Share");
  shareObject.add<Share>();
  Ref<Share> sharer = shareObject.ref();
  kit::button(world, over.ref(), "ShareTwitter", kShareTwitterAt, kShareSize, "button_short",
              "Twitter", [sharer] {
                if (sharer) sharer->ShareToTwitter();
              });
  kit::button(world, over.ref(), "ShareFacebook", kShareFacebookAt, kShareSize, "button_short",
              "Facebook", [sharer] {
                if (sharer) sharer->ShareToFacebook();
              });
  kit::button(world, over.ref(), "PlayAgain", kPlayAgainAt, {560, kButtonH}, "button", "Play again",
              call(&ScreenFlowHandler::OnPlayAgain));
  outcome("Drawn", 780, "The same position came round three times.", "DRAW", kit::kInk);
  GameObject& drawn = *over.children().back().get();
  drawn.get<Text>()->color = kit::kInk;

  // The draw that a game going round in circles is offered.
  GameObject& offer = kit::panel(world, r, "DrawOffer", {kScreenW / 2, kScreenH / 2},
                                 {kScreenW, kScreenH}, "dim", false);
  kit::image(world, offer.ref(), "DrawOfferCard", {kScreenW / 2, 1000}, {900, 460}, "card_sound");
  kit::text(world, offer.ref(), "DrawOfferQuestion", {kScreenW / 2, 900}, {800, 90},
            "Call it a draw?", 60)
      .get<Text>()
      ->color = kit::kInk;
  GameObject& drawController = world.create("DrawOfferController");
  auto& draw = drawController.add<DrawOffer>();
  draw.Card = offer.ref();
  draw.Outcome = drawn.ref();
  Ref<DrawOffer> offerer = drawController.ref();
  kit::button(world, offer.ref(), "AcceptDraw", {310, 1080}, {380, kButtonH}, "button_short",
              "Draw", [offerer] {
                if (DrawOffer* d = offerer.get()) d->Accept();
              });
  kit::button(world, offer.ref(), "DeclineDraw", {770, 1080}, {380, kButtonH}, "button_short",
              "Play on", [offerer] {
                if (DrawOffer* d = offerer.get()) d->Decline();
              });

  // The question before an unfinished game is left, above the draw's.
  GameObject& leaving = kit::panel(world, r, "LeaveCard", {kScreenW / 2, kScreenH / 2},
                                   {kScreenW, kScreenH}, "dim", false);
  kit::image(world, leaving.ref(), "LeaveCardBack", kLeaveCardAt, kLeaveCardSize, "card_sound");
  kit::text(world, leaving.ref(), "LeaveQuestion", kLeaveQuestionAt, {800, 90}, "Leave this game?",
            60)
      .get<Text>()
      ->color = kit::kInk;
  kit::text(world, leaving.ref(), "LeaveWarning", kLeaveWarningAt, {800, 60}, "It counts as lost.",
            44)
      .get<Text>()
      ->color = kit::kInk;
  leave.Card = leaving.ref();
  kit::button(world, leaving.ref(), "LeaveGame", kLeaveGameAt, kLeaveButtonSize, "button_short",
              "Leave", [leaver] {
                if (LeaveCard* l = leaver.get()) l->Leave();
              });
  kit::button(world, leaving.ref(), "StayInGame", kStayInGameAt, kLeaveButtonSize, "button_short",
              "Stay", [leaver] {
                if (LeaveCard* l = leaver.get()) l->Stay();
              });

  // The question of a kept game, as the screen opens.
  GameObject& resuming = kit::panel(world, r, "ContinueCard", {kScreenW / 2, kScreenH / 2},
                                    {kScreenW, kScreenH}, "dim", false);
  kit::image(world, resuming.ref(), "ContinueCardBack", kLeaveCardAt, kLeaveCardSize, "card_sound");
  // One line on the card: the leave card's size would wrap this longer question.
  kit::text(world, resuming.ref(), "ContinueQuestion", kLeaveQuestionAt, {860, 90},
            "Continue the last game?", 52)
      .get<Text>()
      ->color = kit::kInk;
  kit::text(world, resuming.ref(), "ContinueNote", kLeaveWarningAt, {800, 60},
            "It plays on where it stopped.", 44)
      .get<Text>()
      ->color = kit::kInk;
  keeper.Card = resuming.ref();
  kit::button(world, resuming.ref(), "ContinueGame", kLeaveGameAt, kLeaveButtonSize, "button_short",
              "Continue", [continuer] {
                if (ContinueCard* c = continuer.get()) c->Continue();
              });
  kit::button(world, resuming.ref(), "NewGame", kStayInGameAt, kLeaveButtonSize, "button_short",
              "New game", [continuer] {
                if (ContinueCard* c = continuer.get()) c->NewGame();
              });

  // Over everything, the game-over card included.
  buildSoundPanel(world, r, flow);
  buildNotice(world, r, kGameNoticeAt);

  transitions.GoatTurn = goatTurn.ref();
  transitions.TigerTurn = tigerTurn.ref();
  driver.ConnectedCellsParent = points.ref();
  driver.GamePanel = gamePanel.ref();
  driver.GoatsRival = goatTemplate(world).ref();
  driver.TigersRivals = tigerTemplate(world).ref();
  driver.GameOverPanel = over.ref();
  driver.points = pointsText.ref();
  driver.HighScore = high.ref();
  driver.CurrentScore = current.ref();
  driver.HighScoreSmall = highSmall.ref();
  flow.GameOverScreen = over.ref();
  placeGameLandscape(world);
}

}  // namespace tg
