void PCF(WORD W, BIT B) { (void)W; (void)B; }
