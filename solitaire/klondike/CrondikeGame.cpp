/*
 * Holds one solitaire game's settings, constant-initialized so that they are complete before any
 * dynamic initializer runs, with a lambda that creates the game's window on demand.
 */
#include "CrondikeGame.h"

#include "TfCrondike.h"

constinit const GameInfo kCrondikeGame = {
    .Tag = kCrondike,
    .Name = "Crondike",
    .GameName = "Crondike",
    .Caption = "くろんだいく",
    .Label = "くろんだいく",
    .HelpTopic = 25,
    .DefaultBackColor = {100, 100, 150},
    .CardSize = 1,
    .DefaultWidth = 630,
    .DefaultHeight = 470,
    .Sizeable = true,
    .CardCount = 52,
    .InOldSettings = true,
    .Place = {.Icon = {202, 122}, .Bevel = {201, 121}, .Label = {180, 168}},
    .CreateWindow = [] { return static_cast<TfBaseForm*>(Form::Create<TfCrondike>()); },
};
