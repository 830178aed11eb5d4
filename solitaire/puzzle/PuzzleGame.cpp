/*
 * Describes the Puzzle game as one constant record, which the window's constructor hands to
 * UseGameRow.
 */
#include "PuzzleGame.h"

#include "TfNewPuzzle.h"

// constinit fills the record before any dynamic initialisation, so start-up code can already read
// it.
constinit const GameInfo kPuzzleGame = {
    .Tag = kPuzzle,
    .Name = "Puzzle",
    .GameName = "Puzzle",
    .Caption = "ぱずるかーど",
    .Label = "ぱずるかーど",
    .HelpTopic = 19,
    .DefaultBackColor = {100, 150, 100},
    .CardSize = 1,
    .DefaultWidth = 550,
    .DefaultHeight = 450,
    .Sizeable = false,
    .CardCount = 11,
    .InOldSettings = true,
    .Place = {.Icon = {33, 122}, .Bevel = {32, 121}, .Label = {11, 168}},
    .CreateWindow = [] { return static_cast<TfBaseForm*>(Form::Create<TfNewPuzzle>()); },
};
