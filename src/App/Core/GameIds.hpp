#pragma once
// The ids of the collection's 34 games. A game id is also the prefix of the game's persisted keys and names it in
// remote documents and analytics. The default remote documents name games from this list whether or not the game is
// built yet; everything that lists games to play goes through the registered descriptions (AppConfig) instead, so
// an id without a built game is passed over there.

#include <array>
#include <string_view>

namespace Zintworks::Duomino::GameIds {

inline constexpr std::string_view AirHockey = "AIR_HOCKEY";
inline constexpr std::string_view Archery = "ARCHERY";
inline constexpr std::string_view BikeRace = "BIKE_RACE";
inline constexpr std::string_view BlobShooter = "BLOB_SHOOTER";
inline constexpr std::string_view BreadCut = "BREAD_CUT";
inline constexpr std::string_view CarRace = "CAR_RACE";
inline constexpr std::string_view Chess = "CHESS";
inline constexpr std::string_view ConnectFour = "CONNECT_FOUR";
inline constexpr std::string_view Dalgona = "DALGONA";
inline constexpr std::string_view DieLast = "DIE_LAST";
inline constexpr std::string_view DiscPool = "DISC_POOL";
inline constexpr std::string_view DotsAndBoxes = "DOTS_AND_BOXES";
inline constexpr std::string_view FastWalking = "FAST_WALKING";
inline constexpr std::string_view FlappyFriends = "FLAPPY_FRIENDS";
inline constexpr std::string_view Golf = "GOLF";
inline constexpr std::string_view HammerHit = "HAMMER_HIT";
inline constexpr std::string_view HammerThrow = "HAMMER_THROW";
inline constexpr std::string_view HotPotato = "HOT_POTATO";
inline constexpr std::string_view KnifeThrow = "KNIFE_THROW";
inline constexpr std::string_view Ludo = "LUDO";
inline constexpr std::string_view Memory = "MEMORY";
inline constexpr std::string_view NumberMemory = "NUMBER_MEMORY";
inline constexpr std::string_view PingPong = "PING_PONG";
inline constexpr std::string_view Platformer = "PLATFORMER";
inline constexpr std::string_view Pool = "POOL";
inline constexpr std::string_view PopIt = "POP_IT";
inline constexpr std::string_view PresentGrabbers = "PRESENT_GRABBERS";
inline constexpr std::string_view QuickSnacks = "QUICK_SNACKS";
inline constexpr std::string_view RedHands = "RED_HANDS";
inline constexpr std::string_view Sos = "SOS";
inline constexpr std::string_view SpinWars = "SPIN_WARS";
inline constexpr std::string_view Stacks = "STACKS";
inline constexpr std::string_view TicTacToe = "TIC_TAC_TOE";
inline constexpr std::string_view UltimateTicTacToe = "ULTIMATE_TIC_TAC_TOE";

inline constexpr std::array<std::string_view, 34> All = {
    AirHockey, Archery,         BikeRace,    BlobShooter,       BreadCut,
    CarRace,   Chess,           ConnectFour, Dalgona,           DieLast,
    DiscPool,  DotsAndBoxes,    FastWalking, FlappyFriends,     Golf,
    HammerHit, HammerThrow,     HotPotato,   KnifeThrow,        Ludo,
    Memory,    NumberMemory,    PingPong,    Platformer,        Pool,
    PopIt,     PresentGrabbers, QuickSnacks, RedHands,          Sos,
    SpinWars,  Stacks,          TicTacToe,   UltimateTicTacToe,
};

constexpr bool IsKnown(std::string_view id) {
    for (std::string_view known : All)
        if (known == id)
            return true;
    return false;
}

} // namespace Zintworks::Duomino::GameIds
