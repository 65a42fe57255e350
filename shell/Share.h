#pragma once

#include <cstdint>
#include <string>

#include "platform/Widgets.h"

namespace tg {

class Services;

// Hands the address to the system's browser only when it is a web page (it begins with
// "https://"); anything else could be taken for a local file or a command, and is refused with
// one log line. True when it was handed on.
bool openWebPage(Services& services, const std::string& url);

// The two share buttons of the game-over panel: each opens a network's share page with the score
// of the last finished game. Nothing is sent by the game itself.
class Share : public ComponentOf<Share> {
 public:
  // Twitter's share address up to its open text parameter ("...&text=").
  std::string twShae;
  // Facebook's sharer address up to its open quote parameter ("...&quote=").
  std::string fbshare;

  // Takes the prefixes of the running platform.
  void Start() override;
  void ShareToTwitter();
  void ShareToFacebook();

  // The address a share opens: the prefix, the sentence, and the score.
  static std::string address(const std::string& prefix, int32_t points);

 private:
  void open(const std::string& prefix);
};

}  // namespace tg
