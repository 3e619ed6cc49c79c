/*
 * Holds the places, sizes, texts and colours of the run's screens as plain data, with one nested
 * struct for each screen or dialog kind. The three button helpers turn a rectangle and a word into
 * a definition in a fixed look, so a screen chooses a meaning and not colours. The builders read
 * these values through RunScreensDef when they create the parts, and the colours at its end are
 * shared between screens.
 */
#pragma once

#include "platform/core/Color.h"
#include "ui/kit/UIElements.h"
#include "ui/kit/UIPalette.h"

namespace bs {

/// The buttons' three looks: the way on (green), the way back (gold on brown), the refusal (red).
namespace ButtonLook {
// Each look is a set of three: border, face and word. Change them together, or the word may stop
// standing out from its face.
inline constexpr Color kGoEdge{0.54f, 0.95f, 0.45f, 1.0f};
inline constexpr Color kGoFill{0.09f, 0.33f, 0.16f, 1.0f};
inline constexpr Color kGoText{0.86f, 1.0f, 0.82f, 1.0f};
inline constexpr Color kStopEdge{1.0f, 0.42f, 0.42f, 1.0f};
inline constexpr Color kStopFill{0.38f, 0.1f, 0.12f, 1.0f};
inline constexpr Color kStopText{1.0f, 0.86f, 0.86f, 1.0f};
}  // namespace ButtonLook

// The values are matched to UIButtonDef's fields by position: rectangle, text, size, edge, fill,
// text colour. Reordering those fields could swap the colours without a compile error, since the
// last three share a type.
constexpr UIButtonDef GoButton(UIRectDef rect, const char* text, float fontSize = 64.0f) {
    return {rect, text, fontSize, ButtonLook::kGoEdge, ButtonLook::kGoFill, ButtonLook::kGoText};
}
constexpr UIButtonDef StopButton(UIRectDef rect, const char* text, float fontSize = 56.0f) {
    return {rect, text, fontSize, ButtonLook::kStopEdge, ButtonLook::kStopFill, ButtonLook::kStopText};
}
// Passes no colours, so this look comes from UIButtonDef's own defaults and changes with them.
constexpr UIButtonDef WayButton(UIRectDef rect, const char* text, float fontSize = 56.0f) { return {rect, text, fontSize}; }

/// The layouts of the run's screens on the 1080 x 1920 portrait canvas, in canvas units. Every
/// position is the offset of a part from its anchor inside the screen's frame.
struct RunScreensDef {
    using R = UIRectDef;
    // Short names for the anchor setters. They are static so that the nested structs can use them
    // in their defaults without an object of the outer struct.
    static constexpr auto Top = &RectExtension::SetTopCenterAnchor;
    static constexpr auto Middle = &RectExtension::SetMiddleCenterAnchor;
    static constexpr auto Bottom = &RectExtension::SetBottomCenterAnchor;

    // The HUD beyond MakeHud's play parts: pause at the left and the mission line at the right,
    // above the hearts and the coins and beside the stick.
    struct Game {
        // These offsets are measured inside the HUD panel, which is itself raised by the banner
        // clearance. With a clearance of 300, the button's centre at 300 lies 600 units above the
        // canvas's bottom. Its lower edge, 300 - 60 = 240, clears the hearts, which end at 150 +
        // 48 = 198.
        UIButtonDef pause = WayButton({"PauseButton", &RectExtension::SetBottomLeftAnchor, {130.0f, 120.0f}, {100.0f, 300.0f}},
                                      "<b>II</b>", 60.0f);
        // Reaches from 370 to 40 units left of the right edge. On a 1080-unit width that starts at
        // x = 710, to the right of the stick in the centre.
        UILabelDef missionContent{{"MissionContent", &RectExtension::SetBottomRightAnchor, {330.0f, 100.0f}, {-205.0f, 320.0f}},
                                  34.0f,
                                  TextLabel::Alignment::Right};
        // Ends at -160 + 60 = -100, exactly where the maximum begins at -50 - 50 = -100. With this
        // one aligned right and the other left, the two numbers stay together however many digits
        // they have.
        UILabelDef missionCurrentCounter{
            {"MissionCurrentCounter", &RectExtension::SetBottomRightAnchor, {120.0f, 56.0f}, {-160.0f, 245.0f}},
            40.0f,
            TextLabel::Alignment::Right};
        UILabelDef missionMaxCounter{
            {"MissionMaxCounter", &RectExtension::SetBottomRightAnchor, {100.0f, 56.0f}, {-50.0f, 245.0f}},
            40.0f,
            TextLabel::Alignment::Left};
        // On the counters' line, which a completed mission leaves empty, under the mission's text.
        UILabelDef missionComplete{{"MissionComplete", &RectExtension::SetBottomRightAnchor, {540.0f, 64.0f}, {-300.0f, 245.0f}},
                                   40.0f,
                                   TextLabel::Alignment::Right};
        const char* missionCompleteText = "<b><#FFD54AFF>Mission Complete!</color></b>";
    } game;

    // Best score and coins form two columns at x = -200 and 200. At 380 wide each they leave a gap
    // of 20 in the middle, so wider columns would meet.
    struct MainMenu {
        Vector2 frameSize{920.0f, 1640.0f};
        UILabelDef tagline{{"Tagline", Top, {820.0f, 60.0f}, {0.0f, -250.0f}}, 40.0f};
        const char* taglineText = "<#C9BFB3FF>Climb the tower. Keep your hearts.</color>";
        UILabelDef bestCaption{{"BestCaption", Top, {380.0f, 50.0f}, {-200.0f, -350.0f}}, 40.0f};
        UILabelDef best{{"Best", Top, {380.0f, 90.0f}, {-200.0f, -420.0f}}, 76.0f};
        UILabelDef coinsCaption{{"CoinsCaption", Top, {380.0f, 50.0f}, {200.0f, -350.0f}}, 40.0f};
        UILabelDef coins{{"Coins", Top, {380.0f, 90.0f}, {200.0f, -420.0f}}, 76.0f};
        UIButtonDef play = GoButton({"PlayButton", Middle, {620.0f, 190.0f}, {0.0f, 190.0f}}, "<b>PLAY</b>", 96.0f);
        // From here the four plain buttons step down by 150. At 120 high that leaves 30 between
        // neighbours, so a new button means shifting those below it.
        UIButtonDef shop = WayButton({"ShopButton", Middle, {560.0f, 120.0f}, {0.0f, 0.0f}}, "SHOP");
        UIButtonDef missions = WayButton({"MissionsButton", Middle, {560.0f, 120.0f}, {0.0f, -150.0f}}, "MISSIONS");
        // Inside the button's right end, clear of its word: a red mark with a "!" on it.
        UIRectDef badge{"UnclaimedMission", &RectExtension::SetMiddleRightAnchor, {64.0f, 64.0f}, {-52.0f, 0.0f}};
        UILabelDef badgeMark{{"Mark", &RectExtension::SetStretchStretchAnchor, {}, {}}, 52.0f};
        /// The badge beats gently while it shows, so a waiting reward catches the eye.
        Vector2 badgePulse{1.15f, 1.15f};
        /// The game has its ladder of missions: the menu marks a waiting reward.
        bool missionEnabled = true;
        UIButtonDef options = WayButton({"OptionsButton", Middle, {560.0f, 120.0f}, {0.0f, -300.0f}}, "OPTIONS");
        UIButtonDef credits = WayButton({"CreditsButton", Middle, {560.0f, 120.0f}, {0.0f, -450.0f}}, "CREDITS");
        // Has the same rectangle as the no-ads offer below, so the two cover each other exactly
        // and only one may be shown at a time. Move both together.
        UIButtonDef freeCoins = GoButton({"RewardVideoCoinsButton", Bottom, {640.0f, 110.0f}, {0.0f, 150.0f}},
                                         "FREE COINS (VIDEO)", 48.0f);
        UIButtonDef noAds = GoButton({"RewardVideoNoAdsButton", Bottom, {640.0f, 110.0f}, {0.0f, 150.0f}},
                                     "1 HOUR NO ADS (VIDEO)", 44.0f);
    } mainMenu;

    // Used by both the confirmation and the information dialog. Yes and No, 300 wide at -170 and
    // 170, leave 40 between them; OK stands alone in the centre at the same height.
    struct Dialog {
        UIButtonDef yes = GoButton({"YesButton", Bottom, {300.0f, 130.0f}, {-170.0f, 110.0f}}, "<b>YES</b>");
        UIButtonDef no = StopButton({"NoButton", Bottom, {300.0f, 130.0f}, {170.0f, 110.0f}}, "<b>NO</b>");
        UIButtonDef ok = GoButton({"OkButton", Bottom, {360.0f, 130.0f}, {0.0f, 110.0f}}, "<b>OK</b>");
        UILabelDef message{{"Message", Middle, {660.0f, 300.0f}, {0.0f, 40.0f}}, 52.0f};
    } dialog;

    // Has no frame size of its own, so the frame is built with the default one, as for the
    // dialogs.
    struct Pause {
        UIButtonDef resume = GoButton({"ResumeButton", Middle, {520.0f, 150.0f}, {0.0f, 40.0f}}, "<b>RESUME</b>", 68.0f);
        UIButtonDef menu = WayButton({"MenuButton", Middle, {520.0f, 130.0f}, {0.0f, -160.0f}}, "MENU");
    } pause;

    struct GameContinue {
        Vector2 frameSize{820.0f, 940.0f};
        UILabelDef question{{"Question", Top, {700.0f, 200.0f}, {0.0f, -300.0f}}, 50.0f};
        const char* questionText = "Watch a video to <#57FF6DFF>continue</color> with full hearts?";
        UIImageDef barFrame{{"ProgressBar", Middle, {640.0f, 64.0f}, {0.0f, 40.0f}}, "sprites/bar_frame.png"};
        // The fill is 32 smaller than its frame in both directions, which leaves a rim of 16 on
        // every side when the bar is full. Resize the two together.
        UIImageDef barFill{{"Fill", Middle, {608.0f, 32.0f}, {}}, "sprites/bar_fill.png"};
        UIButtonDef yes = GoButton({"YesButton", Middle, {600.0f, 160.0f}, {0.0f, -140.0f}}, "<b>CONTINUE</b>", 72.0f);
        UIButtonDef no = StopButton({"NoButton", Bottom, {400.0f, 110.0f}, {0.0f, 100.0f}}, "NO THANKS", 48.0f);
    } gameContinue;

    // Numbers hang from the top and buttons stand on the bottom, so a change of frame height
    // widens or narrows only the space between the two groups.
    struct GameOver {
        Vector2 frameSize{820.0f, 1100.0f};
        UILabelDef scoreCaption{{"ScoreCaption", Top, {600.0f, 60.0f}, {0.0f, -270.0f}}, 44.0f};
        UILabelDef score{{"Score", Top, {600.0f, 150.0f}, {0.0f, -370.0f}}, 140.0f};
        UILabelDef bestCaption{{"BestCaption", Top, {600.0f, 60.0f}, {0.0f, -490.0f}}, 44.0f};
        UILabelDef best{{"Best", Top, {600.0f, 100.0f}, {0.0f, -565.0f}}, 84.0f};
        // Its lower edge at 280 - 75 = 205 stays 35 above the menu button's top at 110 + 60 = 170.
        UIButtonDef playAgain = GoButton({"PlayAgainButton", Bottom, {580.0f, 150.0f}, {0.0f, 280.0f}}, "<b>PLAY AGAIN</b>",
                                         68.0f);
        UIButtonDef menu = WayButton({"MenuButton", Bottom, {580.0f, 120.0f}, {0.0f, 110.0f}}, "MENU");
    } gameOver;

    // The two link buttons stand high enough to leave the space below 310 - 60 = 250 free for the
    // shared back button, which is defined elsewhere.
    struct Credits {
        Vector2 frameSize{920.0f, 1500.0f};
        UILabelDef text{{"CreditsText", Top, {780.0f, 560.0f}, {0.0f, -500.0f}}, 48.0f};
        // Line breaks are written into the text and each colour tag is closed on its own line, so
        // a line can be changed without upsetting the next.
        const char* creditsText =
            "<#C9BFB3FF>A game by</color>\n<b><#FFD54AFF>The Bladespire Makers</color></b>\n\n"
            "<#C9BFB3FF>Code, pixels and sounds</color>\n<#C9BFB3FF>made in our own workshop</color>\n\n"
            "<#C9BFB3FF>Thank you for playing!</color>";
        UIButtonDef store = WayButton({"MoreGamesButton", Bottom, {560.0f, 120.0f}, {0.0f, 460.0f}}, "MORE GAMES");
        UIButtonDef social = WayButton({"FollowUsButton", Bottom, {560.0f, 120.0f}, {0.0f, 310.0f}}, "FOLLOW US");
    } credits;

    // Captions and numbers take their colours from here on the HUD, the menu and the game-over
    // screen alike, so a change shows on all three.
    Color captionColor{0.79f, 0.75f, 0.70f, 1.0f};
    Color numberColor{1.0f, 1.0f, 1.0f, 1.0f};
    // Also used for the best result on the game-over screen, not just for coins.
    Color coinColor = UIPalette::kBrightGold;
    Color badgeColor{1.0f, 0.34f, 0.4f, 1.0f};
};

}  // namespace bs
