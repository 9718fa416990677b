// The sample city shown at the first start.
#pragma once

// Loads "abert.cid" (when there is one) and then names it "sample.cid".
void carrega_exemplo();
