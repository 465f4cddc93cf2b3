#pragma once
// The host's calls into its page (tools/web/boot.js and host.js) and the browser's own services: the problem message,
// safe areas, sound and notification permission, the browser's storage, the clipboard and share sheet, and a small
// read-only view of the app for the page's checks.

#include "Engine/Core/Screen.hpp"

#include <string>

namespace Platform::Web {

// The page's safe-area insets (env(safe-area-inset-*)), in CSS pixels.
struct SafeInsets {
    double Left = 0, Top = 0, Right = 0, Bottom = 0;

    Engine::SafeArea ToPixels(double scaleX, double scaleY) const {
        return {static_cast<float>(Left * scaleX), static_cast<float>(Top * scaleY), static_cast<float>(Right * scaleX),
                static_cast<float>(Bottom * scaleY)};
    }
    bool operator==(const SafeInsets&) const = default;
};

// Shows the page's problem message in place of the game.
void ShowProblem(const char* text);
// Tells the page that the app runs: the progress bar goes.
void StartedOnPage();
SafeInsets ReadSafeInsets();

// Inside a gesture: wakes the sound output (browsers start it suspended), and, once, asks whether notifications may
// show when the browser has not been told yet.
void ResumeSound();
void AskForNotifications();

// Whether the games' sets (content.pack, which the page fetches after the first package) are still on their way into
// /assets; true until host.js has written them.
bool IsContentPending();

// Hands the data folder's files on to the browser's storage; one hand-over at a time, a later call runs after it.
void PersistDataFolder();

// The browser's clipboard and share sheet; true when the browser took the text.
bool CopyToClipboard(const std::string& text);
bool ShareWithSystem(const std::string& text);

// Gives the page `Module.duomino`: the scene, what the UI shows, the touches and saved values, as JSON text.
void InstallPageInspection();

} // namespace Platform::Web
