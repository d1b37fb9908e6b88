#pragma once
// The two modes of a game.

enum class GameType : int { Normal = 0, DailyChallenge = 1 };
