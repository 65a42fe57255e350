/*
 * Moves the player between splash, menu and game, and opens and closes the panels on the way. Each
 * scene's handler makes itself the current one in Start, while the static values carry the tiger
 * count, the statistics and the restart wish across the scene change. Leaving for the menu goes
 * through BackFromMainGame, which saves before it starts the fade. A restart sets `refresh` first,
 * and the menu's Start uses it up to open the tiger choice.
 */
#include "shell/ScreenFlowHandler.h"

#include "audio/AudioHolders.h"
#include "board/Board.h"
#include "board/GetConnectedCells.h"
#include "platform/World.h"
#include "shell/GoogleAdvertise.h"
#include "shell/Settings.h"
#include "shell/Share.h"

namespace tg {

int32_t ScreenFlowHandler::TigersAmount = 0;
bool ScreenFlowHandler::refresh = false;
Ref<ScreenFlowHandler> ScreenFlowHandler::ScreenFlow;
Ref<AudioHolders> ScreenFlowHandler::audHolder;
int32_t ScreenFlowHandler::winAmt = 0;
int32_t ScreenFlowHandler::AttemptAmt = 0;
int32_t ScreenFlowHandler::WinPercentage = 0;
int32_t ScreenFlowHandler::HighScore = 0;
int32_t ScreenFlowHandler::minMoves = 1000;
int32_t ScreenFlowHandler::avgMoves = 1;
int32_t ScreenFlowHandler::Points = 0;
std::vector<int32_t> ScreenFlowHandler::AvgMovesCalc;

namespace {
constexpr Color kFadeColor{0, 0, 0, 1};
constexpr float kFadeSpeed = 2;

// An object that is not set or no longer exists is passed over, so a handler works in scenes that
// lack some of the panels.
void setShown(ObjectRef object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}
}  // namespace

// Statics live as long as the program, so a new start within it must put them back by hand. The
// values match the definitions above; minMoves and avgMoves do not begin at 0.
void ScreenFlowHandler::ResetStatics() {
  TigersAmount = 0;
  refresh = false;
  ScreenFlow = {};
  audHolder = {};
  winAmt = 0;
  AttemptAmt = 0;
  WinPercentage = 0;
  HighScore = 0;
  minMoves = 1000;
  avgMoves = 1;
  Points = 0;
  AvgMovesCalc.clear();
}

void ScreenFlowHandler::Start() {
  ScreenFlow = gameObject().ref();
  // The splash only waits and leaves; it skips the audio set-up and the sliders.
  if (world().activeScene() == "Splash") {
    world().startTask(gameObject().ref(), GoFromSplash());
    return;
  }
  if (world().activeScene() == "MenuScreen" && refresh) {
    // Cleared at once, so that a later ordinary visit to the menu opens on the main menu again.
    refresh = false;
    OnStartSelect();
  }
  world().services().keepScreenAwake();

  // One holder only: a scene that brings a second one loses it, and the first found stays.
  std::vector<ObjectRef> holders = world().findAllWithTag("AudioHolder");
  if (holders.size() >= 2) world().destroy(holders[1]);
  audHolder = holders.empty() ? Ref<AudioHolders>{} : Ref<AudioHolders>(holders[0]);
  AudioHolders* holder = audHolder.get();
  if (!holder) return;
  holder->SetMusic();
  holder->WriteIntoFile();
  // Attached after the stored values are shown, so showing them is not taken for a change.
  World* w = &world();
  for (size_t i = 0; i < Music_Sfx.size(); ++i) {
    Slider* slider = Music_Sfx[i].get();
    if (!slider) continue;
    Ref<Slider> self = Music_Sfx[i];
    // The holder is looked up by its tag at each change instead of being captured, so the listener
    // keeps no pointer to one that may be gone. The slider is captured as a Ref and tested for the
    // same reason.
    slider->addListener([w, self, i](float) {
      GameObject* found = w->findWithTag("AudioHolder").get();
      AudioHolders* h = found ? found->get<AudioHolders>() : nullptr;
      if (!h || !self) return;
      if (i == 0)
        h->AdjustMusicVolume(*self);
      else
        h->AdjustSFXVolume(*self);
    });
    slider->addReleaseListener([w] {
      GameObject* found = w->findWithTag("AudioHolder").get();
      if (AudioHolders* h = found ? found->get<AudioHolders>() : nullptr) h->EndDrag();
    });
  }
}

void ScreenFlowHandler::clickSound() {
  if (AudioHolders* holder = audHolder.get()) holder->ButtonClick();
}

Task ScreenFlowHandler::GoFromSplash() {
  co_await WaitSeconds{2};
  BackFromMainGame();
}

void ScreenFlowHandler::OnStartSelect() {
  clickSound();
  setShown(MenuScreen, false);
  setShown(TigerSelectionScreen, true);
}

void ScreenFlowHandler::TigerSelectionProcess(ObjectRef obj) {
  GameObject* button = obj.get();
  if (!button) return;
  clickSound();
  // The button pressed before gets its picture back before the new one's is remembered. If the
  // same button is pressed twice, the other order would remember the chosen picture as the normal
  // one.
  if (GameObject* prev = TigerObjPrev.get())
    if (Image* image = prev->get<Image>()) image->sprite = TigerObjPrevSpite;
  TigerObjPrev = obj;
  Image* image = button->get<Image>();
  TigerObjPrevSpite = image ? image->sprite : std::string{};
  const int32_t n = readInt(button->name);
  // Any other name leaves TigersAmount as it was and stays on this screen. A button named "3"
  // takes TigerChangeSprites[2] and starts a game with 3 tigers.
  if (n < 1 || n > 5) return;  // the count buttons are named 1 to 5
  if (image) image->sprite = TigerChangeSprites[static_cast<size_t>(n - 1)];
  TigersAmount = n;
  GotoMainGame();
}

void ScreenFlowHandler::GotoMainGame() {
  world().fadeToScene("GamePlayMain", kFadeColor, kFadeSpeed);
}

void ScreenFlowHandler::saveRecord() {
  GetConnectedCells* game = GetConnectedCells::getConnected.get();
  if (!game) return;
  game->GetWinPercentageOnSkip();
  // HighScore is read after GetWinPercentageOnSkip has returned, so the text holds its value as of
  // then.
  game->WriteToFile(std::to_string(HighScore));
}

void ScreenFlowHandler::BackFromMainGame() {
  // The splash leaves through here too, with nothing to save and no click.
  if (world().activeScene() != "Splash") {
    clickSound();
    saveRecord();
  }
  if (GoogleAdvertise* ad = GoogleAdvertise::advertisement.get()) ad->ResultLeft();
  world().fadeToScene("MenuScreen", kFadeColor, kFadeSpeed);
}

void ScreenFlowHandler::OnPlayAgain() {
  clickSound();
  // Has to be set before the menu scene starts, because its Start is where the flag is read.
  refresh = true;
  BackFromMainGame();
}

void ScreenFlowHandler::onRefresh() {
  clickSound();
  refresh = true;
  saveRecord();
  BackFromMainGame();
}

void ScreenFlowHandler::OnGameOver() {
  setShown(GameOverScreen, true);
}

void ScreenFlowHandler::OnExit() {
  clickSound();
  setShown(GameOverScreen, false);
}

void ScreenFlowHandler::OnQuitFromApp() {
  clickSound();
  world().services().quit();
}

void ScreenFlowHandler::OpenOrCloseSoundPAnel() {
  clickSound();
  // Turns the panel's own flag over, so one button both opens and closes it.
  if (GameObject* panel = Panel.get()) panel->SetActive(!panel->activeSelf());
}

void ScreenFlowHandler::OnContributionSelect() {
  clickSound();
  if (Animator* a = Contri.get()) a->SetBool("Play", true);
}

void ScreenFlowHandler::OnRemoveRulesSelect() {
  clickSound();
  if (Animator* a = Rules.get()) a->SetBool("Play", true);
}

void ScreenFlowHandler::OnHomeSelect(const std::string& which) {
  clickSound();
  if (which == "Tiger") {
    setShown(MenuScreen, true);
    setShown(TigerSelectionScreen, false);
  } else if (which == "Contri") {
    if (Animator* a = Contri.get()) a->SetBool("Play", false);
  } else if (which == "Rules") {
    if (Animator* a = Rules.get()) a->SetBool("Play", false);
  }
}

void ScreenFlowHandler::ShowAnAlert(ObjectRef obj) {
  clickSound();
  setShown(obj, true);
}

void ScreenFlowHandler::CloseAnPanel(ObjectRef obj) {
  clickSound();
  setShown(obj, false);
}

// The result is not used: an address that openWebPage refuses leaves a log line and nothing on the
// screen.
void ScreenFlowHandler::GotoFb() {
  openWebPage(world().services(), std::string(settings::kFacebookPage));
}

void ScreenFlowHandler::GotoTw() {
  openWebPage(world().services(), std::string(settings::kTwitterPage));
}

}  // namespace tg
