#pragma once
// Small pieces the side-game screens share: texts and pictures on found widgets, the own figures from
// the player model and an id-value request.
#include <string>

#include "CoreUi.h"

namespace GameScreenKit {

// printf-style texts of one or two numbers (pictures, labels).
std::string format(const char* f, int a);
std::string format(const char* f, int a, int b);
// Sets the text of a text widget, the picture of a sprite or image view; anything else is left alone.
using CoreUi::setText;
void setPicture(engine::Node* n, const std::string& file);
// The own account id and coins; 0 before the login.
int ownAccount();
long long ownMoney();
// Sends a base::Int32IDValue {id, value} under the command.
void sendIdValue(int command, int id, int value);

}  // namespace GameScreenKit
