#include "solitaire/couple/CoupleTable.h"
#include <gtest/gtest.h>
TEST(X3, Y) {}
