// VantorUtility, the program's own Win32 widget toolkit: everything in one include.
#pragma once

#include "Button.h"
#include "Command.h"
#include "Controls.h"
#include "Drawing.h"
#include "Element.h"
#include "Form.h"
#include "FormAbout.h"
#include "GdiObjects.h"
#include "Menus.h"
#include "Panels.h"
#include "Slider.h"
#include "Timer.h"
#include "WindowProcedure.h"
