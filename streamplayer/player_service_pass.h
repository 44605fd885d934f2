#pragma once
// The player layer's service pass: the library's tick, then every player in
// use serviced in table order, then the tick's finish, with the layer's four
// pass hooks between. The reading layer's waits run it between server
// passes; a pass started from inside a pass returns at once.

namespace korvend::streamplayer {

void RunPlayerServicePassCore();
void RunPlayerServicePass();

}  // namespace korvend::streamplayer
