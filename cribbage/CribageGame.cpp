/*
 * Describes the game to the collection as one constant record of names, sizes and launcher
 * position, with a captureless lambda that creates the table window when called.
 */
#include "CribageGame.h"

#include "TfCribage.h"

constinit const GameInfo kCribageGame = {
    .Tag = kCribage,
    .Name = "Cribage",
    .GameName = "Cribage",
    .Caption = "くりべっじ",
    .Label = "くりべっじ",
    .HelpTopic = 46,
    .DefaultBackColor = {50, 50, 50},
    .CardSize = 1,
    .DefaultWidth = 630,
    .DefaultHeight = 470,
    .Sizeable = true,
    .CardCount = 52,
    .InOldSettings = false,
    .Place = {.Icon = {281, 122}, .Bevel = {280, 121}, .Label = {264, 168}},
    .CreateWindow = [] { return static_cast<TfBaseForm*>(Form::Create<TfCribage>()); },
};
