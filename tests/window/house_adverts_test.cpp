// The desktop's house advert on its own clock: when a requested card arrives, how long a shown
// one stays, and that a build without adverts never gets one.
#include <gtest/gtest.h>

#include "platform/sdl/HouseAdverts.h"

namespace tg {
namespace {

TEST(HouseAdverts, ArrivesAfterItsDelayStaysFiveSecondsAndTellsADifferentTipEachTime) {
  HouseAdverts ads(3, true);
  auto first = ads.createInterstitial("unit");
  first->load(AdRequest{});
  ads.advance(2.9);
  EXPECT_FALSE(first->isLoaded());
  first->show();  // not arrived: nothing shows
  EXPECT_FALSE(ads.showing());
  ads.advance(0.1);
  EXPECT_TRUE(first->isLoaded());

  first->show();
  EXPECT_TRUE(ads.showing());
  const std::string tip = ads.tip();
  EXPECT_FALSE(first->isLoaded());  // a card shows once
  ads.advance(HouseAdverts::kShowSeconds - 0.1);
  EXPECT_TRUE(ads.showing());
  ads.advance(0.1);
  EXPECT_FALSE(ads.showing());

  // The next card, dismissed by a tap long before its time is up, had another tip.
  auto second = ads.createInterstitial("unit");
  second->load(AdRequest{});
  ads.advance(3);
  second->show();
  EXPECT_TRUE(ads.showing());
  EXPECT_NE(ads.tip(), tip);
  ads.dismiss();
  EXPECT_FALSE(ads.showing());
}

TEST(HouseAdverts, ABuildWithoutAdvertsNeverGetsOne) {
  HouseAdverts off(1, false);
  auto ad = off.createInterstitial("unit");
  ad->load(AdRequest{});
  off.advance(60);
  EXPECT_FALSE(ad->isLoaded());
  ad->show();
  EXPECT_FALSE(off.showing());
}

}  // namespace
}  // namespace tg
