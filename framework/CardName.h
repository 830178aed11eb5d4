#pragma once
#include <QString>

// What a card is called when it is said aloud: "<suit>の<rank>", suits 0..3 スペード ハート ダイヤ
// クラブ, ranks エース, 2..10, ジャック, クイーン, キング.
QString CardName(int suit, int rank);
