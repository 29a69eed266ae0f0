#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>

#include "surface/types.h"

namespace klyuchik {

// The widths of a frame's four sides, in the screen's device pixels.
struct FrameEdges {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    bool operator==(const FrameEdges&) const = default;
};

// The X server numbers the requests of a connection; an event carries the number of the last
// request it had processed when it made the event, cut to 16 bits. This widens such a number to
// the full one, given a full number near it (within 2^15): the latest request the program
// numbered, say.
std::uint64_t WidenSequence(std::uint64_t near, std::uint16_t event_sequence);

// What is known of one top-level window's frame and place, without any toolkit: the style, the
// margins the window manager gives each style, the shadow a compositor draws inside the frame,
// where the program wants the window, where the window system last said it is, and the program's
// moves the window system has not answered yet.
//
// The program's moves and the window system's reports are put in order by the X server's
// sequence numbers: a report made before the server had a move of the program, or that answers
// an older move, changes nothing the program has set since; one that already has the window
// where the oldest unanswered move puts it answers that move, for the manager has nothing to do. A
// report of a change the program did not ask for (the player or the manager resized or moved the
// window) is taken at once.
class FrameModel {
  public:
    enum class State : std::uint8_t {
        Hidden,   // not shown: the window stands where the program put it
        Mapping,  // shown or rebuilt, its frame not known yet: it is to settle at Wanted()
        Shown,    // mapped in a known frame
    };

    // A move the window manager has not answered for this long is given up: the manager may
    // never answer it, or answer with a place of its own. This is the fallback only; the order
    // of the answers decides otherwise.
    static constexpr std::int64_t kUnansweredMoveFallbackMs = 500;

    // `expected`: the margins of each style where the window manager has not said which frame
    // it gives.
    FrameModel(BorderStyle style, const std::array<FrameEdges, 6>& expected, const Bounds& outer);

    BorderStyle Style() const { return style_; }
    void SetStyle(BorderStyle style) { style_ = style; }
    State GetState() const { return state_; }

    // The window manager's answer to the question which frame `style` will get, asked while the
    // window was hidden. A frameless style gets no frame, whatever a manager answers for it
    // (xfwm4 answers with the margins of a framed window).
    void AnswerFrameRequest(BorderStyle style, const FrameEdges& edges);
    // The margins the mapped window reports for its frame under `style`, with its shadow off.
    void LearnMargins(BorderStyle style, const FrameEdges& edges);
    // What the manager said or the window reported for `style`; none if it has not yet.
    std::optional<FrameEdges> LearntMargins(BorderStyle style) const;
    // The margins of the current style: as learnt, else as expected of it.
    FrameEdges Margins() const;

    // The shadow inside the frame window, where a compositor draws one: none while it is still
    // to be read off the mapped frame.
    const std::optional<FrameEdges>& Shadow() const { return shadow_; }
    void SetShadow(std::optional<FrameEdges> shadow) { shadow_ = shadow; }

    // The program puts the window at `outer`. `sequence`: that of the X request that asks the
    // window manager for it; none where the window system applies it at once.
    void ProgramPlaces(Bounds outer, std::optional<std::uint64_t> sequence, std::int64_t now_ms);
    // The window system says the window stands at `outer`, in an event made once the X server
    // had processed request `sequence`; none where the report comes without one.
    void Reported(Bounds outer, std::optional<std::uint64_t> sequence, std::int64_t now_ms);
    // As ProgramPlaces, where the program asks for the shown window's corner alone first (in
    // request `sequence`) and for its size once the manager has answered that: a manager that
    // applies a new size at once where the window stands (KWin) would otherwise show the new
    // size at the old corner for a moment. The game reads `outer` all along.
    void ProgramPlacesCornerFirst(Bounds outer, std::uint64_t sequence, std::int64_t now_ms);
    // The window manager's own word that the window stands at `outer`'s corner, in an event
    // made once the X server had processed request `sequence`, beside what Reported was told.
    void CornerReported(const Bounds& outer, std::optional<std::uint64_t> sequence);
    // The outer rectangle whose size is to be asked for now: the manager has reported the
    // corner moved since, or the move was given up; none otherwise. Asked once.
    std::optional<Bounds> TakeSizeDue();

    // Gives up the moves unanswered since kUnansweredMoveFallbackMs before `now_ms`.
    void Expire(std::int64_t now_ms);
    // When the oldest move still unanswered is given up; none if there is none.
    std::optional<std::int64_t> NextExpiry() const;
    bool MovesInFlight() const { return !in_flight_.empty(); }

    // The window is hidden; it keeps the place it has now, or the one whose size is held
    // (ProgramPlacesCornerFirst), its size then owed.
    void Hide();
    // The outer rectangle of a hidden window whose held size was owed as it was hidden, once:
    // the program asks for it whole where the window is shown again as it stands (restored
    // from minimised). None otherwise.
    std::optional<Bounds> TakeOwedSize();
    // The window is shown or its frame rebuilt: it is to settle at `outer`.
    void StartMapping(const Bounds& outer);
    // Its frame is known and it stands at `standing`: the program puts it back at Wanted() next,
    // and what the window system reported before that move changes nothing it sets.
    void FinishMapping(const Bounds& standing);

    // Where the program wants the window: the place of its latest move, or where it was last
    // reported before that.
    const Bounds& Wanted() const { return wanted_; }
    // The outer bounds the game reads: where the program put a hidden or mapping window; for a
    // shown one, what the window system reported last, with what the program has set since in
    // place of it.
    Bounds Outer() const;

  private:
    // Which of the four bounds a move sets.
    struct Fields {
        bool left = false, top = false, width = false, height = false;
        bool Any() const { return left || top || width || height; }
    };
    struct Move {
        Bounds outer;
        Fields fields;
        std::uint64_t sequence;
        std::int64_t sent_ms;
    };
    static bool Answers(const Bounds& report, const Move& move);

    BorderStyle style_;
    std::array<FrameEdges, 6> expected_;
    std::array<std::optional<FrameEdges>, 6> learnt_;
    std::optional<FrameEdges> shadow_ = FrameEdges{};
    State state_ = State::Hidden;
    Bounds wanted_;
    Bounds reported_;
    // Oldest first, in the order sent and so in the order the manager answers.
    std::deque<Move> in_flight_;
    // A placement whose corner was asked for first, its size still to ask for.
    struct HeldSize {
        Bounds outer;
        std::uint64_t sequence;
        bool corner_reported = false;
    };
    std::optional<HeldSize> held_size_;
    // Hidden with a size held: see TakeOwedSize.
    bool size_owed_ = false;
};

}  // namespace klyuchik
