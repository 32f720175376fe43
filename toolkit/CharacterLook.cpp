#include "toolkit/CharacterLook.h"

#include "app/Globals.h"

namespace {

struct LookDefault {
  int* global;
  int value;
};

const LookDefault kDefaultLook[] = {
    {&Phs2_Dress, 0},   {&Phs4_hair, 11},    {&Phs2_Purse, 0},     {&Phs4_EarRing, 0}, {&Phs4_EyeBall, 10},
    {&Phs4_EyeBrow, 9}, {&Phs4_EyeLash, 8},  {&Phs4_EyeShadow, 0}, {&Phs4_Lips, 9},    {&Phs4_Blush, 0},
    {&Which_cap, 0},    {&which_googles, 0}, {&which_shoes, 0},
};

}  // namespace

void resetCharacterLook() {
  for (const LookDefault& d : kDefaultLook) *d.global = d.value;
}
