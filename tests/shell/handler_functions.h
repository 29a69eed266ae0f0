/*
 * Lets a test supply the input handlers as lambdas instead of writing a class for each case. Each
 * override looks at its std::function when the call comes, so a function may be set or replaced
 * after the object has been handed to a router. Arguments pass straight through, and an exception
 * thrown by a test's function leaves the override unchanged.
 */
#pragma once

#include <cstdint>
#include <functional>

#include "shell/input/form1_router.h"
#include "shell/input/form4_router.h"

namespace klyuchik::qt {

// The windows' input handlers as functions a test sets; one it leaves unset does nothing.
struct Form1HandlerFunctions final : Form1InputHandlers {
    // Key is a reference all the way, so a change made by the test's function reaches the caller.
    std::function<void(std::uint16_t& Key, ShiftState Shift)> OnFormKeyDown;
    std::function<void(ShiftState Shift, std::int32_t X, std::int32_t Y)> OnFormMouseMove;
    std::function<void(std::uint16_t& Key, ShiftState Shift)> OnEdit1KeyDown;
    // Carries a character as char32_t, where the key-down functions carry a 16-bit key code.
    std::function<void(char32_t& Key)> OnEdit1KeyPress;
    std::function<void(ShiftState Shift, std::int32_t X, std::int32_t Y)> OnEdit1MouseMove;
    std::function<void(char32_t& Key)> OnEdit2KeyPress;
    std::function<void()> OnImage1Click;
    std::function<void()> OnButton1Click;

    void FormKeyDown(std::uint16_t& Key, ShiftState Shift) override {
        // The check is needed because calling an empty std::function throws
        // std::bad_function_call.
        if (OnFormKeyDown)
            OnFormKeyDown(Key, Shift);
    }
    void FormMouseMove(ShiftState Shift, std::int32_t X, std::int32_t Y) override {
        if (OnFormMouseMove)
            OnFormMouseMove(Shift, X, Y);
    }
    void Edit1KeyDown(std::uint16_t& Key, ShiftState Shift) override {
        if (OnEdit1KeyDown)
            OnEdit1KeyDown(Key, Shift);
    }
    void Edit1KeyPress(char32_t& Key) override {
        if (OnEdit1KeyPress)
            OnEdit1KeyPress(Key);
    }
    void Edit1MouseMove(ShiftState Shift, std::int32_t X, std::int32_t Y) override {
        if (OnEdit1MouseMove)
            OnEdit1MouseMove(Shift, X, Y);
    }
    void Edit2KeyPress(char32_t& Key) override {
        if (OnEdit2KeyPress)
            OnEdit2KeyPress(Key);
    }
    void Image1Click() override {
        if (OnImage1Click)
            OnImage1Click();
    }
    void Button1OnClick() override {
        if (OnButton1Click)
            OnButton1Click();
    }
};

// OnEdit1KeyDown here serves Form4Edit1KeyDown and is separate from the member of the same name
// above.
struct Form4HandlerFunctions final : Form4InputHandlers {
    std::function<void(std::uint16_t& Key, ShiftState Shift)> OnEdit1KeyDown;

    void Form4Edit1KeyDown(std::uint16_t& Key, ShiftState Shift) override {
        if (OnEdit1KeyDown)
            OnEdit1KeyDown(Key, Shift);
    }
};

}  // namespace klyuchik::qt
