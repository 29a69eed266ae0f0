#include "frame/frame_model.h"

#include <algorithm>

namespace klyuchik {
namespace {

std::size_t Index(BorderStyle style) {
    return static_cast<std::size_t>(style);
}

}  // namespace

std::uint64_t WidenSequence(std::uint64_t near, std::uint16_t event_sequence) {
    // The event's number is the one within 2^15 of `near` that has these low 16 bits.
    const auto offset = static_cast<std::int16_t>(
        static_cast<std::uint16_t>(event_sequence - static_cast<std::uint16_t>(near)));
    if (offset < 0 && near < static_cast<std::uint64_t>(-offset))
        return 0;
    return near + static_cast<std::uint64_t>(static_cast<std::int64_t>(offset));
}

FrameModel::FrameModel(BorderStyle style, const std::array<FrameEdges, 6>& expected,
                       const Bounds& outer)
    : style_(style), expected_(expected), wanted_(outer), reported_(outer) {}

void FrameModel::AnswerFrameRequest(BorderStyle style, const FrameEdges& edges) {
    if (style == BorderStyle::bsNone)
        return;
    learnt_[Index(style)] = edges;
}

void FrameModel::LearnMargins(BorderStyle style, const FrameEdges& edges) {
    learnt_[Index(style)] = edges;
}

std::optional<FrameEdges> FrameModel::LearntMargins(BorderStyle style) const {
    return learnt_[Index(style)];
}

FrameEdges FrameModel::Margins() const {
    return learnt_[Index(style_)].value_or(expected_[Index(style_)]);
}

bool FrameModel::Answers(const Bounds& report, const Move& move) {
    const Fields& f = move.fields;
    return (!f.left || report.left == move.outer.left) &&
           (!f.top || report.top == move.outer.top) &&
           (!f.width || report.width == move.outer.width) &&
           (!f.height || report.height == move.outer.height);
}

void FrameModel::ProgramPlaces(Bounds outer, std::optional<std::uint64_t> sequence,
                               std::int64_t now_ms) {
    Expire(now_ms);
    if (state_ != State::Shown || !sequence) {
        // Applied at once: nothing is left to answer.
        in_flight_.clear();
        held_size_.reset();
        size_owed_ = false;
        wanted_ = reported_ = outer;
        return;
    }
    const Bounds current = Outer();
    const Fields fields{outer.left != current.left, outer.top != current.top,
                        outer.width != current.width, outer.height != current.height};
    if (!fields.Any())
        return;
    in_flight_.push_back({outer, fields, *sequence, now_ms});
    wanted_ = outer;
    held_size_.reset();
}

void FrameModel::ProgramPlacesCornerFirst(Bounds outer, std::uint64_t sequence,
                                          std::int64_t now_ms) {
    ProgramPlaces(outer, sequence, now_ms);
    if (MovesInFlight() && in_flight_.back().sequence == sequence)
        held_size_ = HeldSize{outer, sequence};
}

std::optional<Bounds> FrameModel::TakeSizeDue() {
    if (!held_size_)
        return std::nullopt;
    const std::uint64_t sequence = held_size_->sequence;
    const bool in_flight = std::any_of(in_flight_.begin(), in_flight_.end(),
                                       [&](const Move& m) { return m.sequence == sequence; });
    if (in_flight && !held_size_->corner_reported)
        return std::nullopt;
    const Bounds outer = held_size_->outer;
    held_size_.reset();
    // Answered in full meanwhile: nothing is left to ask for.
    return in_flight || Outer() != outer ? std::optional<Bounds>(outer) : std::nullopt;
}

void FrameModel::Reported(Bounds outer, std::optional<std::uint64_t> sequence,
                          std::int64_t now_ms) {
    if (state_ != State::Shown)
        return;
    Expire(now_ms);
    if (!sequence) {
        in_flight_.clear();
    } else {
        // The manager answers the moves in the order they were sent: the oldest one this report
        // can answer is the one it answers, with every move before it.
        const auto answered = std::find_if(
            in_flight_.begin(), in_flight_.end(),
            [&](const Move& m) { return m.sequence <= *sequence && Answers(outer, m); });
        if (answered != in_flight_.end())
            in_flight_.erase(in_flight_.begin(), answered + 1);
        // The oldest move still on its way asks for where this report has the window, though
        // the report was made before the server had the move (the program went by an older
        // place): the manager finds nothing to change and may send no answer (KWin sends
        // none). Every move before it is answered, so nothing of the program's is in between.
        while (!in_flight_.empty() && Answers(outer, in_flight_.front()))
            in_flight_.pop_front();
    }
    CornerReported(outer, sequence);
    reported_ = outer;
    wanted_ = Outer();
}

void FrameModel::CornerReported(const Bounds& outer, std::optional<std::uint64_t> sequence) {
    // A report made after the corner's request that has the window there.
    if (held_size_ && (!sequence || *sequence >= held_size_->sequence) &&
        outer.left == held_size_->outer.left && outer.top == held_size_->outer.top)
        held_size_->corner_reported = true;
}

void FrameModel::Expire(std::int64_t now_ms) {
    while (!in_flight_.empty() && in_flight_.front().sent_ms + kUnansweredMoveFallbackMs <= now_ms)
        in_flight_.pop_front();
    if (state_ == State::Shown)
        wanted_ = Outer();
}

std::optional<std::int64_t> FrameModel::NextExpiry() const {
    if (in_flight_.empty())
        return std::nullopt;
    return in_flight_.front().sent_ms + kUnansweredMoveFallbackMs;
}

void FrameModel::Hide() {
    // A size still held is owed: the window keeps the rectangle the game reads.
    size_owed_ = held_size_.has_value();
    wanted_ = held_size_ ? held_size_->outer : Outer();
    held_size_.reset();
    in_flight_.clear();
    state_ = State::Hidden;
}

std::optional<Bounds> FrameModel::TakeOwedSize() {
    if (state_ != State::Hidden || !size_owed_)
        return std::nullopt;
    size_owed_ = false;
    return wanted_;
}

void FrameModel::StartMapping(const Bounds& outer) {
    held_size_.reset();
    size_owed_ = false;
    wanted_ = outer;
    in_flight_.clear();
    state_ = State::Mapping;
}

void FrameModel::FinishMapping(const Bounds& standing) {
    held_size_.reset();
    reported_ = standing;
    in_flight_.clear();
    state_ = State::Shown;
}

Bounds FrameModel::Outer() const {
    if (state_ != State::Shown)
        return wanted_;
    Bounds outer = reported_;
    for (const Move& move : in_flight_) {
        if (move.fields.left)
            outer.left = move.outer.left;
        if (move.fields.top)
            outer.top = move.outer.top;
        if (move.fields.width)
            outer.width = move.outer.width;
        if (move.fields.height)
            outer.height = move.outer.height;
    }
    return outer;
}

}  // namespace klyuchik
