#!/usr/bin/perl
# Writes an 8-bit RLE8 BMP file again with the shortest encoding of the same
# pixels: ImageMagick's encoder takes every change of colour as a new run, so
# that the card's text, a run of one or two pixels at a time, costs two bytes a
# pixel.  Each row is cut, by the least bytes it can cost, into runs (a count
# and a colour) and absolute stretches (three to 255 pixels as they are, padded
# to an even length).  The headers and the palette stay as they were, with the
# sizes set anew.
#   pack-rle8.pl FILE
use strict;
use warnings;

my $name = shift or die "pack-rle8: no file\n";
open my $in, '<:raw', $name or die "pack-rle8: $name: $!\n";
my $file = do { local $/; <$in> };
close $in;
my ($offset) = unpack 'V', substr($file, 10, 4);
my ($width, $height) = unpack 'l<l<', substr($file, 18, 8);
my ($bits, $compression) = unpack 'vV', substr($file, 28, 6);
die "pack-rle8: $name is no bottom-up 8-bit RLE8 file\n" unless $bits == 8 && $compression == 1 && $height > 0;

# The pixels, as the encoded stream gives them; what it skips stays colour 0.
my @rows = map { [ (0) x $width ] } 1 .. $height;
my @data = unpack 'C*', substr($file, $offset);
my ($x, $y, $i) = (0, 0, 0);
while ($i + 1 < @data) {
    my ($count, $value) = @data[$i, $i + 1];
    $i += 2;
    if ($count > 0) {
        for (1 .. $count) { $rows[$y][$x] = $value if $x < $width && $y < $height; ++$x }
    } elsif ($value == 0) {
        ($x, $y) = (0, $y + 1);
    } elsif ($value == 1) {
        last;
    } elsif ($value == 2) {
        ($x, $y) = ($x + $data[$i], $y + $data[$i + 1]);
        $i += 2;
    } else {
        for my $k (0 .. $value - 1) { $rows[$y][$x] = $data[$i + $k] if $x < $width && $y < $height; ++$x }
        $i += $value + ($value & 1);
    }
}

# The cheapest way to write the pixels from each position to the row's end.
sub EncodeRow {
    my @row = @_;
    my $n = @row;
    my @cost = (0) x ($n + 1);
    my @next = (0) x $n;
    my @absolute = (0) x $n;
    for (my $s = $n - 1; $s >= 0; --$s) {
        $cost[$s] = 1e9;
        my $end = $s;
        ++$end while $end < $n && $row[$end] == $row[$s] && $end - $s < 255;
        for my $e ($s + 1 .. $end) {
            if (2 + $cost[$e] < $cost[$s]) { ($cost[$s], $next[$s], $absolute[$s]) = (2 + $cost[$e], $e, 0) }
        }
        for (my $e = $s + 3; $e <= $n && $e - $s <= 255; ++$e) {
            my $length = $e - $s;
            my $c = 2 + $length + ($length & 1) + $cost[$e];
            if ($c < $cost[$s]) { ($cost[$s], $next[$s], $absolute[$s]) = ($c, $e, 1) }
        }
    }
    my @out;
    for (my $s = 0; $s < $n; $s = $next[$s]) {
        my $length = $next[$s] - $s;
        if ($absolute[$s]) {
            push @out, 0, $length, @row[$s .. $next[$s] - 1];
            push @out, 0 if $length & 1;
        } else {
            push @out, $length, $row[$s];
        }
    }
    return @out;
}

my @stream;
for my $row (@rows) {
    push @stream, EncodeRow(@$row), 0, 0;
}
$stream[-1] = 1;    # the last row ends the picture
my $pixels = pack 'C*', @stream;
my $packed = substr($file, 0, $offset) . $pixels;
substr($packed, 2, 4) = pack 'V', length $packed;
substr($packed, 34, 4) = pack 'V', length $pixels;
open my $out, '>:raw', $name or die "pack-rle8: $name: $!\n";
print $out $packed;
close $out;
