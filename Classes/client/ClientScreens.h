#pragma once
// The client's wiring: fills the screen factory with the screens of every library.
namespace ClientScreens {

// Registers every screen kind; safe to call more than once.
void install();

}  // namespace ClientScreens
