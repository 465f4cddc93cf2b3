#pragma once
// Flow tests reach a game the way a player does: on the home list, scrolled until the game's tile stands whole on
// the screen, tapped once the list has come to rest, until the game's home shows its Play button. The list grows
// with the catalog, so no test may assume where a tile stands. A list is scrolled, and a piece moved, by a drag.
#include "Platform/Headless/Driver.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace TestSupport {

// A finger down at `from`, held there `holdFrames` frames, drawn to `to` over `steps` frames and lifted there.
inline void DragFinger(Platform::Driver& driver, Engine::Vec2 from, Engine::Vec2 to, int steps = 10,
                       std::int64_t holdFrames = 1) {
    driver.Touch(0, Engine::FingerEvent::Down, from);
    driver.RunFrames(holdFrames);
    for (int i = 1; i <= steps; ++i) {
        driver.Touch(0, Engine::FingerEvent::Move, from + (to - from) * (static_cast<float>(i) / steps));
        driver.RunFrames(1);
    }
    driver.Touch(0, Engine::FingerEvent::Up, to);
}

// The tile title (not a category header) showing `title` whole between a fifth and nine tenths of the screen's height
// and within its width, if any.
inline std::optional<Platform::ScreenNode> WholeTile(Platform::Driver& driver, std::string_view title) {
    const float width = static_cast<float>(driver.Options().Width);
    const float height = static_cast<float>(driver.Options().Height);
    for (const auto& node : driver.Nodes())
        if (node.Name == "Title" && node.Text == title && node.Rect.Y > height * 0.2f &&
            node.Rect.Y + node.Rect.Height < height * 0.9f && node.Rect.X >= 0 &&
            node.Rect.X + node.Rect.Width <= width)
            return node;
    return std::nullopt;
}

// The first visit points at the list's first row; a tap on the pointer opens that row's game, whichever it is. Back
// from it, the list is the test's to use.
inline void DismissOnboarding(Platform::Driver& driver) {
    bool shown = false;
    for (const auto& node : driver.Nodes())
        shown = shown || node.Name == "OnboardingFocusFrame";
    if (!shown)
        return;
    driver.TapNode("OnboardingFocusFrame");
    driver.Wait(0.6);
    if (driver.UntilNode("BackButton", 1)) {
        driver.Wait(0.5);
        driver.TapNode("BackButton");
        driver.Wait(1);
    }
}

// A visit of the home may open one prompt (the daily spin, the rating question or what's new): each is answered the
// way that leaves the home as it was.
inline void CloseHomePrompts(Platform::Driver& driver) {
    auto shows = [&](std::string_view name) {
        const auto nodes = driver.Nodes();
        return std::any_of(nodes.begin(), nodes.end(), [&](const auto& node) { return node.Name == name; });
    };
    for (int tries = 0; tries < 20; ++tries) {
        if (shows("DailySpinDialog")) {
            if (shows("CloseButton"))
                driver.TapNode("CloseButton");
        } else if (shows("RateUsDialog")) {
            if (shows("DislikeButton"))
                driver.TapNode("DislikeButton");
        } else if (shows("WhatsNewDialog")) {
            if (shows("DoneButton"))
                driver.TapNode("DoneButton");
        } else {
            return;
        }
        driver.Wait(0.5);
    }
}

// Scrolls the home list until the tile shows whole, and gives it: down and back up, then row by row, since a
// category's row may hold more tiles than the screen is wide and scroll sideways.
inline std::optional<Platform::ScreenNode> ScrollToTile(Platform::Driver& driver, std::string_view title) {
    const float width = static_cast<float>(driver.Options().Width);
    const float height = static_cast<float>(driver.Options().Height);
    const auto drag = [&](Engine::Vec2 a, Engine::Vec2 b) {
        DragFinger(driver, a, b);
        // Until the list has coasted to rest: its titles stand where they stood a moment before.
        const auto titles = [&driver] {
            std::vector<float> ys;
            for (const auto& node : driver.Nodes())
                if (node.Name == "Title")
                    ys.push_back(node.Rect.Y);
            return ys;
        };
        driver.Wait(1.2);
        for (int settle = 0; settle < 10; ++settle) {
            const std::vector<float> before = titles();
            driver.Wait(0.3);
            if (titles() == before)
                break;
        }
    };
    const Engine::Vec2 low{width / 2, height * 0.72f}, high{width / 2, height * 0.45f};
    for (int scroll = 0; scroll < 12 && !WholeTile(driver, title); ++scroll)
        drag(low, high);
    // At the list's end a tile of its last rows may stand half above the screen's top: a short, slow drag back
    // brings it down a little at a time.
    for (int nudge = 0; nudge < 6 && !WholeTile(driver, title); ++nudge)
        drag(high, {width / 2, height * 0.5f});
    for (int scroll = 0; scroll < 12 && !WholeTile(driver, title); ++scroll)
        drag(high, low);
    for (int scroll = 0; scroll < 12 && !WholeTile(driver, title); ++scroll) {
        std::vector<float> rows;
        for (const auto& node : driver.Nodes())
            if (node.Name == "Title" && node.Rect.Y > height * 0.2f && node.Rect.Y < height * 0.85f &&
                std::find(rows.begin(), rows.end(), node.Rect.Y) == rows.end())
                rows.push_back(node.Rect.Y);
        for (const float y : rows) {
            for (int swipe = 0; swipe < 3 && !WholeTile(driver, title); ++swipe)
                drag({width * 0.85f, y - height * 0.05f}, {width * 0.15f, y - height * 0.05f});
            if (WholeTile(driver, title))
                return WholeTile(driver, title);
        }
        // On down the list by less than a row, slowly, so that it does not coast past one.
        DragFinger(driver, low, {width / 2, low.y - height * 0.25f}, 40);
        driver.Wait(1.2);
    }
    return WholeTile(driver, title);
}

// The tile, tapped until the game's home opens. True when the Play button of the game's home shows.
inline bool OpenGameFromHomeList(Platform::Driver& driver, std::string_view title) {
    ScrollToTile(driver, title);
    for (int attempt = 0; attempt < 3; ++attempt) {
        const auto tile = WholeTile(driver, title);
        if (!tile)
            return false;
        driver.Tap(tile->Rect.Center());
        if (driver.UntilNode("PlayButton", 2))
            return true;
    }
    return false;
}

} // namespace TestSupport
