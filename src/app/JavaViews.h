#pragma once

// The activity's web views and video players, reached through com.tolmar.mobile.WebViews and VideoViews
// (docs/java.md). The activity knows each view by a number.
namespace kestar {

// Makes every web view and video player from now on one of the activity's.
void installJavaViews();

}  // namespace kestar
