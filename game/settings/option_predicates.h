#pragma once
// The questions the gameplay code asks of the game options, one routine per
// question. Each answers from its option byte only while the main game is
// played (application mode 7, front-end mode 0); otherwise it gives the
// answer for option byte value 0, so every other state plays as with the
// default options.

#include <cstdint>

namespace korvend::settings {

// 1 in application mode 7 with front-end mode 0; the front end is asked only
// in mode 7.
bool OptionGate();

int32_t OptionByteOneCount();
uint32_t OptionByteTwoIsOne();
uint32_t OptionByteTwoIsThree();
uint32_t OptionByteTwoIsTwo();
uint32_t OptionByteThreeIsTwo();
uint32_t OptionByteThreeIsOne();
uint32_t OptionByteFourIsOne();
uint32_t OptionByteFiveIsOne();
uint32_t OptionByteFiveIsTwo();
uint32_t OptionByteSixIsOne();
float OptionByteSevenFloat();
uint32_t OptionByteSevenIsThree();
uint32_t OptionByteEightIsOne();
uint32_t OptionByteEightIsThree();
float OptionByteEightFloat();
uint32_t OptionByteNineFromFour();
uint32_t OptionByteNineFromOne();
uint32_t OptionByteNineFromTwo();
uint32_t OptionByteNineFromThree();
uint32_t OptionByteTenIsOneThreeFour();
uint32_t OptionByteTenFromTwo();
uint32_t OptionByteTenIsThree();
uint32_t OptionByteTenIsFour();
uint32_t OptionByteElevenIsOne();
uint32_t OptionByteElevenIsTwo();
uint32_t OptionByteTwelveIsOne();
uint32_t OptionByteTwelveIsTwo();
uint32_t OptionByteThirteenIsOne();

}  // namespace korvend::settings
