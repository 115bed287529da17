// A player object of the test's own, with settings of its own, for tests that
// start the stand-in player in a process of its own: no other player may
// stand on the desktop when they begin.
#pragma once
#include <gtest/gtest.h>
#include "StandinProcess.h"
#include "settings/Settings.h"
#include "PlayState.h"
#include "player/Player.h"

class StandinFixture : public ::testing::Test {
protected:
    StandinFixture() : remote(&settings), link(remote.link) {}
    void SetUp() override { ASSERT_EQ(NULL, FindWindowA("Winamp v1.x", NULL)) << "a player is already running"; }

    Settings settings;
    Player remote;
    WinampLink& link;
};
