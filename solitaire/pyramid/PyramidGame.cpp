/*
 * Describes the Pyramid game as one constant record of texts, window defaults and a way to create
 * its window.
 */
#include "PyramidGame.h"

#include "TfNewPyramid.h"

// The lambda builds a window only when called, so the record itself can be a constant.
constinit const GameInfo kPyramidGame = {
    .Tag = kPyramid,
    .Name = "Pyramid",
    .GameName = "Pyramid",
    .Caption = "ぴらみっど",
    .Label = "ぴらみっど",
    .HelpTopic = 2,
    .DefaultBackColor = {150, 150, 50},
    .CardSize = 1,
    .DefaultWidth = 634,
    .DefaultHeight = 474,
    .Sizeable = false,
    .CardCount = 0,
    .InOldSettings = true,
    .Place = {.Icon = {33, 22}, .Bevel = {32, 21}, .Label = {19, 70}},
    .CreateWindow = [] { return static_cast<TfBaseForm*>(Form::Create<TfNewPyramid>()); },
};
