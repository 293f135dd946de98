#pragma once
// A folder missing from the order.
