#pragma once

#include <vector>

#include "tools/artgen/Figure.h"

// Things the figures hold or push, each drawn in the figure's frame at its
// own depth.

// A box turned with the figure: its centre and half sizes in the figure's
// frame; the faces the viewer sees, lit from the top left.
void DrawTurnedBox(Svg& svg, const FigureFrame& frame, BodyPoint centre, BodyPoint half, Colour colour,
                   Colour top);

// A paper shopping bag hanging from the right hand.
FigureProp ShoppingBag(const FigureHands& hands, Colour stripe);
// A hand cart pushed ahead, with 0 to 3 crates of goods on it.
std::vector<FigureProp> HandCart(const FigureFrame& frame, const FigureHands& hands, int crates);
// A broom in the right hand; a folded sack in the left, or a full one on
// the back.
std::vector<FigureProp> JanitorKit(const FigureFrame& frame, const FigureHands& hands, bool fullSack);
// A mallet held in both hands; a hammer in the right with a board in the
// left.
FigureProp Mallet(const FigureHands& hands);
std::vector<FigureProp> HammerAndBoard(const FigureHands& hands);
// A treat in a paper cone, held out in the right hand.
FigureProp Treat(const FigureHands& hands, Colour colour);
FigureProp Jug(const FigureHands& hands);
std::vector<FigureProp> Clipboard(const FigureHands& hands);
std::vector<FigureProp> Drum(const FigureFrame& frame, const FigureHands& hands);
FigureProp Trumpet(const FigureFrame& frame);
FigureProp Tuba(const FigureFrame& frame);
