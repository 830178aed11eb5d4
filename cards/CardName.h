#pragma once
#include "cards/CardRec.h"

#include <QString>

// A card as a screen reader says it: "<suit>の<rank>", e.g. "ハートのエース", "スペードの10".
QString CardName(const TCardRec& card);
