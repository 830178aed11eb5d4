#pragma once
#include "KeyDriver.h"

#include "framework/TfBaseForm.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

// The plan of a game whose whole winning line is found from the dealt rules: 開始 by its keys, `find`
// searches the deal, and each place of the line is acted on by keys in turn.
template <class Find> void PlayFoundLine(TfBaseForm& form, Find find)
{
    StartByKeys(form);
    ASSERT_TRUE(form.Playing) << "開始 by its keys";
    const std::optional<std::vector<TablePlace>> line = find();
    ASSERT_TRUE(line) << "the seed's deal has a win";
    for (std::size_t i = 0; i < line->size(); ++i) {
        const TablePlace& at = (*line)[i];
        ASSERT_TRUE(ActOn(form, at)) << "step " << i << ": place kind " << int(at.kind) << ", " << at.index;
    }
}
