#pragma once

enum class BuyerState : int {
    GatheringPotion = 0,  // walking to its shelf, or standing at it until it has taken a potion
    BuyingPotion = 1,     // walking to the cashier, or standing at it until its payment is complete
    HeadingOut = 2,       // walking to the exit
};
