/*
 * Gives the game's states, screens and layout choices fixed numbers, and pairs six of the
 * enumerations with text through specialisations of pw::EnumNames. The tables are written by hand
 * beside the enumerations: a new enumerator without a row still compiles but has no name there, so
 * both must be edited together.
 */
#pragma once
// The game's shared enumerations, all 32-bit signed integers, with the names that scene files use
// for them.

#include "engine/core/FieldNames.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace GameAssets::Scripts::General {

// Playing alone opens FrameGateOpen, so managers built on BaseSingleton get no inner updates in
// the other seven states.
enum class GameState : std::int32_t { Lobby = 0, Loading = 1, Pause = 2, PreparePlay = 3, Playing = 4, Lose = 5, Win = 6, Draw = 7 };

// Numbered independently of GameState, so never cast one to the other: 6 is Win there but
// UIGameOver here.
enum class UIType : std::int32_t {
    None = 0, UILobby = 1, UILoading = 2, UIPlay = 3, UIGameStart = 4, UIGameComplete = 5,
    UIGameOver = 6, UIGameDraw = 7, UISystemShop = 8, UIExchangeShop = 9,
};

// BaseStat starts at IdleOrRespawn. Its SetCharacterState stores the value alone, while
// ChangeCharacterState also brings the move, attack and alive flags along.
enum class CharacterState : std::int32_t { IdleOrRespawn = 0, Move = 1, Attack = 2, Death = 3 };

enum class PriorityLevel : std::int32_t { Low = 0, Normal = 1, High = 2 };

// Has no EnumNames table below, and neither do ControlDirection and ControlType.
enum class VibrationType : std::int32_t {
    Selection = 0, Success = 1, Warning = 2, Failure = 3, LightImpact = 4, MediumImpact = 5, HeavyImpact = 6,
};

enum class FitType : std::int32_t { Uniform = 0, Width = 1, Height = 2, FixedRows = 3, FixedColumns = 4, FixedBoth = 5 };

enum class Alignment : std::int32_t { Horizontal = 0, Vertical = 1 };

// Declared for scenes; nothing in the game reads them.
enum class ControlDirection : std::int32_t { X = 0, Y = 1, Z = 2, XY = 3 };
enum class ControlType : std::int32_t { Rotation = 0, Position = 1 };

/// The name of a state as the log writes it ("Win").
std::string_view NameOf(GameState state);
// Returns a view, so a caller joining it to other text copies it into a std::string first, as
// SetGameState does with the state's name.
std::string_view NameOf(UIType type);

} // namespace GameAssets::Scripts::General

namespace pw {

namespace gsg = GameAssets::Scripts::General;

// A specialisation has to sit in the namespace of its primary template, and be seen before the
// first use that would instantiate it; keeping it beside the enumerations ensures that for whoever
// includes them.
template <>
struct EnumNames<gsg::GameState> {
    // Each row carries its own value, so the pair and not the position links the two: "Win" is the
    // seventh row but stands for 6.
    static constexpr std::pair<std::string_view, gsg::GameState> values[] = {
        {"Lobby", gsg::GameState::Lobby}, {"Loading", gsg::GameState::Loading}, {"Pause", gsg::GameState::Pause},
        {"PreparePlay", gsg::GameState::PreparePlay}, {"Playing", gsg::GameState::Playing}, {"Lose", gsg::GameState::Lose},
        {"Win", gsg::GameState::Win}, {"Draw", gsg::GameState::Draw}};
};

template <>
struct EnumNames<gsg::UIType> {
    static constexpr std::pair<std::string_view, gsg::UIType> values[] = {
        {"None", gsg::UIType::None}, {"UILobby", gsg::UIType::UILobby}, {"UILoading", gsg::UIType::UILoading},
        {"UIPlay", gsg::UIType::UIPlay}, {"UIGameStart", gsg::UIType::UIGameStart},
        {"UIGameComplete", gsg::UIType::UIGameComplete}, {"UIGameOver", gsg::UIType::UIGameOver},
        {"UIGameDraw", gsg::UIType::UIGameDraw}, {"UISystemShop", gsg::UIType::UISystemShop},
        {"UIExchangeShop", gsg::UIType::UIExchangeShop}};
};

template <>
struct EnumNames<gsg::CharacterState> {
    static constexpr std::pair<std::string_view, gsg::CharacterState> values[] = {
        {"IdleOrRespawn", gsg::CharacterState::IdleOrRespawn}, {"Move", gsg::CharacterState::Move},
        {"Attack", gsg::CharacterState::Attack}, {"Death", gsg::CharacterState::Death}};
};

template <>
struct EnumNames<gsg::PriorityLevel> {
    static constexpr std::pair<std::string_view, gsg::PriorityLevel> values[] = {
        {"Low", gsg::PriorityLevel::Low}, {"Normal", gsg::PriorityLevel::Normal}, {"High", gsg::PriorityLevel::High}};
};

template <>
struct EnumNames<gsg::FitType> {
    static constexpr std::pair<std::string_view, gsg::FitType> values[] = {
        {"Uniform", gsg::FitType::Uniform}, {"Width", gsg::FitType::Width}, {"Height", gsg::FitType::Height},
        {"FixedRows", gsg::FitType::FixedRows}, {"FixedColumns", gsg::FitType::FixedColumns},
        {"FixedBoth", gsg::FitType::FixedBoth}};
};

template <>
struct EnumNames<gsg::Alignment> {
    static constexpr std::pair<std::string_view, gsg::Alignment> values[] = {
        {"Horizontal", gsg::Alignment::Horizontal}, {"Vertical", gsg::Alignment::Vertical}};
};

} // namespace pw
