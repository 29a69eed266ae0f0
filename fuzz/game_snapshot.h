#pragma once

#include <string>
#include <vector>

#include "surface/types.h"
#include "tests/support/test_game.h"

namespace klyuchik::fuzz {

// Everything a player or the rules can tell about a game at one moment, to compare what an event
// changed with what it may change.
struct ControlLook {
    Bounds bounds;
    bool visible = false;
    bool enabled = false;
    std::string text;
    Cursor cursor = Cursor::crDefault;
    friend bool operator==(const ControlLook&, const ControlLook&) = default;
};

struct GameSnapshot {
    std::int32_t GameLevel = 0;
    char MiddleButtonMark = '\0';
    std::string KeyBoxText;
    ControlLook Form1, Image1, Label1, Edit1, StatusBar1, Edit2, Button1, Form4, Form4Label1,
        Form4Edit1;
    BorderStyle Form1Style = BorderStyle::bsNone;
    BorderStyle Form4Style = BorderStyle::bsNone;
    std::string StatusPanel1;
    std::string N11, N1, N3;
    bool N11Visible = false, N1Visible = false, N3Visible = false;
    bool Timer1Enabled = false, ReactionEnabled = false;
    std::int32_t Timer1Interval = 0, ReactionInterval = 0;
    int terminate_requests = 0;
    std::vector<std::string> messages;
    bool button1_click_attached = false;
    friend bool operator==(const GameSnapshot&, const GameSnapshot&) = default;
};

GameSnapshot Snapshot(testing::TestGame& game);

// Every real change that reached the in-memory backend so far, both windows together.
int AllChanges(const testing::TestGame& game);

// The names of the fields in which two snapshots differ, for the report of a broken rule.
std::string Differences(const GameSnapshot& a, const GameSnapshot& b);

}  // namespace klyuchik::fuzz
