#pragma once
#include "CrbPlayers.h"

#include <memory>

// A computer player: the characters differ only in which card they throw away and which they play.
class TCrbEnemy : public TCrbPerson {
public:
    // The card to play, or -1 to pass; -1 exactly when nothing in the hand fits under 31.
    virtual int ChoosePlay() = 0;
    // The card to throw away while the hand holds five or six cards.
    virtual int ChooseDiscard() = 0;

    // Choose and take out of the hand; -1 for a pass.
    int TakePlay();
    int TakeDiscard();
    // The first card in hand order that fits under 31, or -1.
    int FirstPlayable() const;
};

// Monkey: keeps its hand in random order, throws away a random card, plays the first that fits.
class TCrbSaru : public TCrbEnemy {
public:
    bool AddCard(int card) override;
    int ChoosePlay() override;
    int ChooseDiscard() override;
};

// Ghost: keeps its hand by points, highest first, throws away the highest, and about every other card
// looks for the one that scores most now.
class TCrbObake : public TCrbEnemy {
public:
    bool AddCard(int card) override;
    int ChoosePlay() override;
    int ChooseDiscard() override;

protected:
    virtual bool Think();
};

// Robot: the ghost, always looking for points.
class TCrbRobot : public TCrbObake {
protected:
    bool Think() override { return true; }
};

// Mushroom: plays as the robot, but keeps pairs, Jacks and suits together when it throws away.
class TCrbKinoko : public TCrbRobot {
public:
    int ChooseDiscard() override;
};

// Doppelganger: plays the combination the human has been seen to prefer, skipping the avoided ones.
class TCrbManeMane : public TCrbKinoko {
public:
    int ChoosePlay() override;

private:
    // The last card in hand order that makes `yaku` now, or -1.
    int CardMaking(int yaku);
};

// Character numbers of the opponent choice.
enum TCrbCharacter : int { kCrbSaru = 1, kCrbObake, kCrbRobot, kCrbKinoko, kCrbManeMane };

// The opponent of character `enemyNo` (1..5); nullptr for any other number.
std::unique_ptr<TCrbEnemy> CreateCrbEnemy(int enemyNo);
