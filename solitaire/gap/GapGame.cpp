/*
 * Defines the constant record that describes Gap, a resizable window, with a CreateWindow function
 * that makes a new TfNewGap and returns it as its base form.
 */
#include "GapGame.h"

#include "TfNewGap.h"

constinit const GameInfo kGapGame = {
    .Tag = kGap,
    .Name = "Gap",
    .GameName = "Gap",
    .Caption = "ぎゃっぷ",
    .Label = "ぎゃっぷ",
    .HelpTopic = 7,
    .DefaultBackColor = {230, 180, 180},
    .CardSize = 2,
    .DefaultWidth = 630,
    .DefaultHeight = 470,
    .Sizeable = true,
    .CardCount = 0,
    .InOldSettings = true,
    .Place = {.Icon = {115, 22}, .Bevel = {114, 21}, .Label = {104, 70}},
    .CreateWindow = [] { return static_cast<TfBaseForm*>(Form::Create<TfNewGap>()); },
};
