/*
 * A constant description of one game, initialised statically so that start-up code elsewhere can
 * read it at any time; its captureless lambda builds the window only when called.
 */
#include "FifteenGame.h"

#include "TfFifteen.h"

constinit const GameInfo kFifteenGame = {
    .Tag = kFifteen,
    .Name = "Fifteen",
    .GameName = "Fifteen",
    .Caption = "よつばの くろーばー",
    .Label = " よつばの くろーばー",
    .HelpTopic = 22,
    .DefaultBackColor = {100, 175, 100},
    .CardSize = 1,
    .DefaultWidth = 630,
    .DefaultHeight = 440,
    .Sizeable = false,
    .CardCount = 48,
    .InOldSettings = true,
    .Place = {.Icon = {115, 122}, .Bevel = {114, 121}, .Label = {101, 168}, .LabelBox = {68, 29}},
    .CreateWindow = [] { return static_cast<TfBaseForm*>(Form::Create<TfFifteen>()); },
};
