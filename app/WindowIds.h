// Every timer and private message of the main window, in one list.  The
// rooms whose objects run on a timer or speak by a message keep their own
// name for it; this list gives each its value, so that no two meet.
#pragma once
#include <windows.h>
#include "anywhere/AnywhereHook.h"
#include "gestures/GestureEngine.h"
#include "gestures/SideButtons.h"
#include "resident/ResidentIds.h"

// The gesture engine and the side buttons fix their own ids, which their
// tables know:
//   ClickTimerId      1024  gestures/GestureEngine.h
//   PowerOffTimerId   1025  gestures/GestureEngine.h
//   RepeatTimerId     1026  gestures/GestureEngine.h
//   NudgeTimerId      1028  gestures/SideButtons.h
// The bands run on the ids the window hands them.
const UINT_PTR CountdownBandTimerId = 1027;     // feedback/CountdownBand.h
const UINT_PTR FeedbackTimerId = 1029;          // feedback/FeedbackBand.h
// The notification-area icon fixes its own:
//   TrayIconTimerId   1030  resident/ResidentIds.h

// Private messages.
const UINT ApplyPictureOptionsMessageId = WM_APP + 1;  // from the Options dialog, options/OptionsDialog.h
// The icon and the single-copy guard fix theirs:
//   TrayCallbackMessageId     WM_APP + 2  resident/ResidentIds.h (the icon's callback)
//   BringForwardMessageId     WM_APP + 3  resident/ResidentIds.h (from a second start)
// The hook of Anywhere fixes its own, which its thread posts:
//   AnywherePressMessageId    WM_APP + 5  anywhere/AnywhereHook.h
//   AnywhereReleaseMessageId  WM_APP + 6  anywhere/AnywhereHook.h
//   AnywhereWheelMessageId    WM_APP + 7  anywhere/AnywhereHook.h

constexpr UINT_PTR MainWindowTimerIds[] = { ClickTimerId, PowerOffTimerId, RepeatTimerId, CountdownBandTimerId,
                                            NudgeTimerId, FeedbackTimerId, TrayIconTimerId };
constexpr UINT MainWindowMessageIds[] = { ApplyPictureOptionsMessageId, TrayCallbackMessageId, BringForwardMessageId,
                                          AnywherePressMessageId, AnywhereReleaseMessageId, AnywhereWheelMessageId };

template <typename Id, size_t N>
constexpr bool NoneAlikeFrom(const Id (&ids)[N], size_t i, size_t j)
{
    return i >= N ? true : j >= N ? NoneAlikeFrom(ids, i + 1, i + 2) : ids[i] != ids[j] && NoneAlikeFrom(ids, i, j + 1);
}

template <typename Id, size_t N>
constexpr bool NoneAlike(const Id (&ids)[N])
{
    return NoneAlikeFrom(ids, 0, 1);
}

static_assert(NoneAlike(MainWindowTimerIds), "two of the main window's timers share an id");
static_assert(NoneAlike(MainWindowMessageIds), "two of the main window's messages share a number");
