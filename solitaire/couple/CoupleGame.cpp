/*
 * Defines the constant record that describes Couple, a fixed-size window of 52 cards, with a
 * CreateWindow function that makes a new TfNewCouple and returns it as its base form.
 */
#include "CoupleGame.h"

#include "TfNewCouple.h"

constinit const GameInfo kCoupleGame = {
    .Tag = kCouple,
    .Name = "Couple",
    .GameName = "Couple",
    .Caption = "かっぷる",
    .Label = "かっぷる",
    .HelpTopic = 10,
    .DefaultBackColor = {150, 150, 150},
    .CardSize = 2,
    .DefaultWidth = 410,
    .DefaultHeight = 470,
    .Sizeable = false,
    .CardCount = 52,
    .InOldSettings = true,
    .Place = {.Icon = {202, 22}, .Bevel = {201, 21}, .Label = {194, 70}},
    .CreateWindow = [] { return static_cast<TfBaseForm*>(Form::Create<TfNewCouple>()); },
};
