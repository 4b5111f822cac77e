// The shell's places of the two transports: netz1 (every network game, the network
// service of the game) and netz2 (the developer panel's test host).
#pragma once

#include "net/netz.h"

namespace hlc {

class Tglapp;

// Fills the netz1 and netz2 places of the shell's objects; the transports are made and
// freed at those places, on the application's sockets.
void PlaceNetz(Tglapp& app);

// The transports while they exist, else nullptr.
TNetz* Netz1();
TNetz* Netz2();

}  // namespace hlc
