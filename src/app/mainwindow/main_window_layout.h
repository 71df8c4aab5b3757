#pragma once
// Sizes, places and colours of the main window, in pixels of its client
// area. W and H are the window's width and height.
#include <QColor>
#include <QSize>

namespace rezirezu::app {

inline constexpr QSize kStartSize{1026, 613};  // also the smallest size
inline constexpr int kCaptionHeight = 29;  // the band that moves the window

inline const QColor kPanelColour{244, 244, 244};
inline const QColor kPageNumberColour{100, 100, 100};
inline const QColor kCaptionTextColour{128, 128, 128};
inline const QColor kInvalidTextColour{255, 0, 0};
inline const QColor kFileListTextColour{65, 65, 65};

inline constexpr int kFileListColumnCount = 5;
inline constexpr int kFileListFontPixels = 15;
inline constexpr int kRowIconSize = 24;
// Column widths as parts of the list's width: No., File name, Size, Pages, Status.
inline constexpr double kFileListColumnShares[kFileListColumnCount] = {0.12, 0.30, 0.165, 0.125,
                                                                       0.28};

// Left panel.
inline constexpr int kCommandRowY = 32;
// Command buttons take the size of their skin image; the caption sits under
// the icon.
inline constexpr int kCommandCaptionPixels = 13, kCommandCaptionTop = 40;
inline constexpr int kTextButtonPixels = 12;  // text buttons, captions, check box
inline constexpr int kFormatListPixels = 11;
inline constexpr int kRadioCaptionPixels = 13;  // 10 points at 96 dots an inch
inline constexpr int kRadioHeight = 20;
inline constexpr int kAddX = 7, kConvertX = 121, kClearX = 235, kRemoveX = 349;
inline constexpr int kFileListX = 7, kFileListY = 95, kFileListWidth = 456, kFileListHeight = 194;
inline constexpr int kLeftPanelRight = 463;  // a separator band follows
inline constexpr int kCaptionX = 19;
inline constexpr int kFormatCaptionY = 296, kFormatComboY = 316, kApplyToAllY = 346;
inline constexpr int kSettingCaptionY = 372, kOptionButtonsY = 396;
inline constexpr int kAllPagesY = 435, kSomePagesY = 461, kRadioX = 18;
inline constexpr int kFolderCaptionY = 490, kFolderRowY = 512;
inline constexpr int kControlHeight = 24;
// Option buttons: their label's width plus this, spread over this width from x 200.
inline constexpr int kLabelPadding = 16;
inline constexpr int kOptionRowWidth = 222;
inline constexpr int kOptionRowX = 200;
// Browse ends at x 450; Open sits left of it; the folder edit runs up to Open.
inline constexpr int kBrowseRight = 450;
// The range edit starts this far right of the wider radio label's width.
inline constexpr int kRangeEditGap = 46;

// Right part.
inline constexpr int kPreviewLeft = 468, kPreviewTop = 127, kPreviewRightMargin = 6;
inline constexpr int kStatusBandHeight = 22;
// The preview scrolls this far for a scroll-bar arrow, a wheel notch or an
// arrow key.
inline constexpr int kScrollLinePixels = 30;
inline constexpr int kNavigationSpan = 752;  // the navigation row is centred over this
inline constexpr int kNavigationY = 48;
// Offsets of the navigation row from its centring origin (W - 752) / 2.
inline constexpr int kPreviousPageX = 469, kNextPageX = 505, kPageNumberX = 587,
                     kPageCountX = 639, kZoomOutX = 689, kZoomInX = 720;
inline constexpr int kNavigationButtonSize = 28;
inline constexpr QSize kPageNumberSize{48, 22}, kPageCountSize{40, 18};
inline constexpr int kFormatComboWidth = 300;
inline constexpr int kCaptionLabelHeight = 18;
inline constexpr int kProgressWidth = 300;
inline constexpr int kToolRowY = 95, kToolWidth = 28, kToolHeight = 32;
inline constexpr int kFirstToolX = 476, kToolStep = 40;
inline constexpr int kRotateLeftX = 836, kRotateRightX = 876;
inline constexpr int kAreaHelpFromRight = 40;
// Caption-bar buttons keep these distances to the right edge.
inline constexpr int kHelpFromRight = 85, kButtonStep = 20, kCaptionButtonY = 6,
                     kCaptionButtonSize = 18;
inline constexpr int kGripSize = 15;  // the square that resizes the window

// The frame painted from the skin.
inline constexpr int kSeparatorBandX = 464, kSeparatorBandWidth = 4;
inline constexpr int kPanelBoxLeft = 6, kPanelBoxRight = 463, kPanelBoxHeight = 257;
inline constexpr int kToolRuleY = 94, kListRuleY = 289, kListRuleLength = 458;
inline constexpr QSize kGripImageSize{20, 22};
inline constexpr int kNavigationBandTop = 32, kNavigationBandBottom = 94;

}  // namespace rezirezu::app
