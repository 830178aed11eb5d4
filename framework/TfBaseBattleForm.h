#pragma once
#include "TfBaseForm.h"

class GraphicControl;

// The common window of the games against a character: at every start the player picks one of the
// five characters, whose number selects the opponent class the game creates.
class TfBaseBattleForm : public TfBaseForm {
    Q_OBJECT
public:
    using TfBaseForm::TfBaseForm;

    static constexpr int kCharaWidth = 31, kCharaHeight = 41;

    int EnemyNo = 0; // 1 .. 5 once a game has started

    // Asks for the opponent before the shuffle: games that override InitGame call this one first.
    void InitGame() override;
    // Shows the choice and sets EnemyNo. Games override it to create the chosen opponent, calling this first.
    virtual void SelectEnemy();

    // Draws pose 0 (normal) or 1 (alternate) of the character whose number is the box's tag.
    static void DrawCharacter(GraphicControl* box, int pose);
    static int CardPoint(const TCardRec& card) { return ::CardPoint(card); }
};
