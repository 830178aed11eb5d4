/*
 * Describes Gin Rummy to the rest of the program in one constant, initialised at compile time,
 * whose CreateWindow callback makes a TfGinrami and returns it as a TfBaseForm.
 */
#include "GinRamiGame.h"

#include "TfGinrami.h"

constinit const GameInfo kGinRamiGame = {
    .Tag = kGinRami,
    .Name = "GinRami",
    .GameName = "Ginrami",
    .Caption = "じん・らみー",
    .Label = "じん･らみー",
    .HelpTopic = 13,
    .DefaultBackColor = {180, 230, 230},
    .CardSize = 1,
    .DefaultWidth = 630,
    .DefaultHeight = 470,
    .Sizeable = true,
    .CardCount = 0,
    .InOldSettings = true,
    .Place = {.Icon = {281, 22}, .Bevel = {280, 21}, .Label = {265, 70}},
    .CreateWindow = [] { return static_cast<TfBaseForm*>(Form::Create<TfGinrami>()); },
};
