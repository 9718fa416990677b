// The sample city shown at the first start.
#pragma once

// Run once by the main window's creation, after the about box and the start-up directory:
// loads "abert.cid" (when there is one) and then names it "sample.cid".
void carrega_exemplo();
// Shows "abert.cid" behind the menus, which stay as they are; silent when the file is missing.
void load_abert();
// "abert.cid" becomes "sample.cid", never replacing a "sample.cid" already there; a failure
// is ignored.
void renomeia_exemplo();
