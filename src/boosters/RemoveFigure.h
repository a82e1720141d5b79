// Booster action: throws a tray figure's blocks away and puts the empty figure back home.
#pragma once

class FigureController;

struct RemoveFigure {
    static void Execute(FigureController& figureController);
};
